// Runs inside the game's module before main(): the save folder on IndexedDB, the page's comings and
// goings told to the game, and Web Audio that follows the phone's rules (silent until the first
// touch, quiet while the tab is hidden).

// The folder the game saves into lives in memory; IndexedDB keeps a copy across visits. Its
// contents are read back before main() starts, so the first scene finds the last visit's saves.
// A browser that refuses site data (some private modes, a setting) leaves the game playing with a
// folder that lasts the visit, and the player is told so.
var ccSaveSync = { running: 0, done: 0, failures: 0, error: '', refused: '' };
Module['ccSaveSync'] = ccSaveSync;

function ccSayAboutSaves(text) {
  if (typeof ccPage !== 'undefined') ccPage.notice(text, 0);
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  if (typeof window === 'undefined') return;  // under node: a plain folder in memory
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('cc-saves');
  FS.syncfs(true, function (err) {
    if (err || !IDBFS.dbs['/saves']) {
      ccSaveSync.refused = String((err && (err.name || err.message)) || err || 'no IndexedDB');
      console.warn('coin-carnival: saves cannot be kept in IndexedDB:', err);
      ccSayAboutSaves('This browser is not keeping site data, so your coins will not be saved when you leave. ' +
                      'Play on: everything works for this visit.');
    }
    removeRunDependency('cc-saves');
  });
});

// Copies the save files that changed to IndexedDB, in one transaction issued at once. Not
// FS.syncfs: that first reads the store and only writes on a later turn of the event loop, which a
// closing page never gets (and it loses its callback when a write fails). Here the writes are
// queued before the caller returns, so a save made as the page goes (pagehide) still lands. The
// records are those IDBFS reads back at the next start.
var ccStored = {};  // path -> the bytes last written to the store
function ccFlushSaves() {
  var db = typeof IDBFS !== 'undefined' && IDBFS.dbs['/saves'];
  if (!db) return;  // refused at start (the player was told), or under node
  var changed = [];
  FS.readdir('/saves').forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = '/saves/' + name;
    var stat = FS.stat(path);
    if (!FS.isFile(stat.mode)) return;
    var bytes = FS.readFile(path);
    var last = ccStored[path];
    if (last && last.length === bytes.length && last.every(function (b, i) { return b === bytes[i]; })) return;
    changed.push({ path: path, stat: stat, bytes: bytes });
  });
  if (!changed.length) { ccSaveSync.done++; return; }
  var transaction;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (file) {
      store.put({ timestamp: file.stat.mtime, mode: file.stat.mode, contents: file.bytes }, file.path);
    });
    // No more requests come: the store may commit at once, without waiting for this page's event
    // loop to turn, which a closing page's does not.
    if (transaction.commit) transaction.commit();
  } catch (e) {
    ccSaveFailed(e);
    return;
  }
  ccSaveSync.running++;
  transaction.oncomplete = function () {
    ccSaveSync.running--;
    ccSaveSync.done++;
    changed.forEach(function (file) { ccStored[file.path] = file.bytes; });
    if (ccSaveSync.error) {
      ccSaveSync.error = '';
      if (typeof ccPage !== 'undefined') ccPage.notice('Saving works again.', 4);
    }
  };
  transaction.onabort = function () {
    ccSaveSync.running--;
    ccSaveFailed(transaction.error);
  };
}
Module['ccFlushSaves'] = ccFlushSaves;

// A failed copy is tried again with the next save; the player hears of it once per kind of fault.
function ccSaveFailed(err) {
  var kind = (err && err.name) || 'Error';
  ccSaveSync.failures++;
  console.warn('coin-carnival: saves could not be written to IndexedDB:', err);
  if (ccSaveSync.error === kind) return;
  ccSaveSync.error = kind;
  ccSayAboutSaves(kind === 'QuotaExceededError'
    ? 'The phone\'s storage for this site is full, so your latest coins are not saved. ' +
      'Play on; saving resumes when there is room.'
    : 'Your latest coins could not be saved (' + kind + '). Play on; the game keeps trying.');
}

// Every Web Audio context the module made (OpenAL's and SDL's).
function ccAudioContexts() {
  var list = [];
  if (typeof AL !== 'undefined' && AL.contexts) {
    for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
  }
  if (Module['SDL2'] && Module['SDL2'].audioContext) list.push(Module['SDL2'].audioContext);
  return list;
}
Module['ccAudioContexts'] = ccAudioContexts;

if (typeof document !== 'undefined') {
  // Browsers start audio suspended until a user gesture; the first touch (or click, or key) wakes it.
  var ccUnlock = function () {
    if (document.hidden) return;
    ccAudioContexts().forEach(function (ctx) { if (ctx.state === 'suspended') ctx.resume(); });
  };
  ['touchend', 'pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, ccUnlock, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    ccAudioContexts().forEach(function (ctx) {
      if (document.hidden) { if (ctx.state === 'running') ctx.suspend(); }
      else if (ctx.state === 'suspended') ctx.resume();
    });
  });

  // Besides a hidden tab (which the game hears of itself): a page being left (closed, reloaded,
  // navigated away; it may come back from the back-forward cache) and a phone turned on its side
  // (the page covers the game then). The game pauses, and saves on pausing.
  var ccAway = { leaving: false, sideways: window.matchMedia &&
    window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)') };
  var ccTellAway = function () {
    if (Module['_cc_page_away'] && window.ccReady)
      Module['_cc_page_away'](ccAway.sideways && ccAway.sideways.matches ? 1 : 0, ccAway.leaving ? 1 : 0);
  };
  Module['ccTellAway'] = ccTellAway;
  if (ccAway.sideways && ccAway.sideways.addEventListener) ccAway.sideways.addEventListener('change', ccTellAway);
  window.addEventListener('pagehide', function () {
    ccAway.leaving = true;
    ccTellAway();
    ccFlushSaves();  // the game's save on pausing is copied already; this catches anything after it
  });
  window.addEventListener('pageshow', function (e) {
    if (!e.persisted) return;
    ccAway.leaving = false;
    ccTellAway();
  });
}

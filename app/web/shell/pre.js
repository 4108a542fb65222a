// Runs inside the game's module before main(): the save folder on IndexedDB, and Web Audio that
// follows the phone's rules (silent until the first touch, quiet while the tab is hidden).

// The folder the game saves into lives in memory; IndexedDB keeps a copy across visits. Its
// contents are read back before main() starts, so the first scene finds the last visit's saves.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  if (typeof indexedDB === 'undefined') return;  // under node (tests): a plain folder in memory
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('cc-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('coin-carnival: saves could not be read from IndexedDB:', err);
    removeRunDependency('cc-saves');
  });
});

// One copy to IndexedDB at a time; a request while one runs is kept and run after it, so the last
// save always reaches the store.
var ccSaveSync = { running: false, again: false, done: 0 };
function ccFlushSaves() {
  if (typeof indexedDB === 'undefined') return;
  if (ccSaveSync.running) { ccSaveSync.again = true; return; }
  ccSaveSync.running = true;
  FS.syncfs(false, function (err) {
    if (err) console.warn('coin-carnival: saves could not be written to IndexedDB:', err);
    ccSaveSync.running = false;
    ccSaveSync.done++;
    if (ccSaveSync.again) { ccSaveSync.again = false; ccFlushSaves(); }
  });
}
Module['ccFlushSaves'] = ccFlushSaves;
Module['ccSaveSync'] = ccSaveSync;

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
  // A tab closed or navigated away: one more copy of the saves (the game saved when it went hidden).
  window.addEventListener('pagehide', ccFlushSaves);
}

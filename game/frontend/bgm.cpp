/*
 * Plays looping tracks through a class-level table of sources indexed by track id, while the
 * current id lives in the process state. Start fills the table from the scene's tracks and takes
 * ownership of it. PlayBGM stops the current source, records the new id and plays it, making a
 * missing clip on demand. Volume changes and fades act on whichever source is current at that
 * moment.
 */
#include "game/frontend/bgm.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "game/state/game_state.hpp"

namespace {
int32_t& nowPlayBGMID() { return game::ProcessState().music.nowPlayBGMID; }
}

namespace game {

void MusicSource::Play(float volume) const {
    if (!device) return;
    // A loop voice that is still sounding would carry on where it was; stopping it first makes
    // every start begin at the top of the track.
    device->StopLoop(clip);
    device->PlayLoop(clip, volume);
}

void MusicSource::Stop() const {
    if (device) device->StopLoop(clip);
}

void MusicSource::SetVolume(float volume) const {
    if (device) device->SetLoopVolume(clip, volume);
}

const MusicSource* BGM::Source(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= audioSource.size()) return nullptr;
    const MusicSource& source = audioSource[static_cast<size_t>(id)];
    return source.clip != 0 ? &source : nullptr;
}

const MusicSource* BGM::LoadedSource(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= audioSource.size()) return nullptr;
    const size_t i = static_cast<size_t>(id);
    if (audioSource[i].clip == 0 && owner_ && owner_->loadTrack && !asked_[i]) {
        // Marked before the call, so a loader that returns 0 is not asked again for this id.
        asked_[i] = true;
        audioSource[i].clip = owner_->loadTrack(id);
    }
    return Source(id);
}

void BGM::PlayBGM(int32_t playID) {
    // The swap comes before the id is recorded, so later volume changes and stops find the track
    // that really plays.
    if (playID == BGM_MAIN && ProcessState().globals.slotMode() == Globals::SLOT_MODE_SPECIAL) playID = BGM_LOYALMODE;
    if (nowPlayBGMID() != -1)
        if (const MusicSource* current = Source(nowPlayBGMID())) current->Stop();
    nowPlayBGMID() = playID;
    if (const MusicSource* next = LoadedSource(playID)) next->Play(ProcessState().globals.bgmVolume);
}

void BGM::StopBGM() {
    if (nowPlayBGMID() != -1)
        if (const MusicSource* current = Source(nowPlayBGMID())) current->Stop();
    nowPlayBGMID() = -1;
}

void BGM::ChangeVolume() {
    if (nowPlayBGMID() == -1) return;
    if (const MusicSource* current = Source(nowPlayBGMID())) current->SetVolume(ProcessState().globals.bgmVolume);
}

eng::SequenceHandle BGM::FadeOut(eng::Component& host) { return host.StartSequence(FadeOutBGM()); }

eng::Task<> BGM::FadeOutBGM() {
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
        // With bgmVolume 0.8, t = 0.5 sets 0.4.
        if (const MusicSource* current = Source(nowPlayBGMID())) current->SetVolume((1.0f - t) * ProcessState().globals.bgmVolume);
        co_await eng::NextStep();
    }
}

void BGM::Start() {
    eng::audio::AudioDevice* device = GetEngine().Audio();
    audioSource.clear();
    for (eng::audio::ClipId clip : tracks) audioSource.push_back(MusicSource{device, clip});
    // With a loader, 3 tracks grow to 7 entries; ids 3 to 6 hold clip 0 until LoadedSource fills
    // them.
    if (loadTrack && audioSource.size() < static_cast<size_t>(BGM_COUNT))
        audioSource.resize(static_cast<size_t>(BGM_COUNT), MusicSource{device, 0});
    asked_.assign(audioSource.size(), false);
    // Set before PlayBGM, because LoadedSource reaches loadTrack through owner_.
    owner_ = this;
    PlayBGM(BGM_MAIN);
}

void BGM::OnDestroy() { ReleaseSources(); }

BGM::~BGM() { ReleaseSources(); }

void BGM::ReleaseSources() {
    // If another BGM has started since, the sources are its own and must stay. This also makes the
    // destructor's call after OnDestroy do nothing.
    if (owner_ != this) return;
    owner_ = nullptr;
    for (const MusicSource& source : audioSource)
        if (source.clip != 0) source.Stop();
    audioSource.clear();
    asked_.clear();
}

void BGM::ResetForTests() {
    audioSource.clear();
    asked_.clear();
    owner_ = nullptr;
}

}  // namespace game

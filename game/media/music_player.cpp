/*
 * Maps track ids to looping device voices and starts, stops, fades or rescales the current one.
 * Sources exist between TakeSources and ReleaseSources, while the current id sits in the game
 * state, so that id may have no source behind it and every use of it goes through a lookup that
 * can give null. Only PlayBGM makes missing clips; stopping, volume changes and fading never load
 * anything.
 */
#include "game/media/music_player.hpp"

#include "game/media/bgm.hpp"
#include "game/state/game_state.hpp"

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

void MusicPlayer::TakeSources(const void* owner, eng::audio::AudioDevice* device,
                              const std::vector<eng::audio::ClipId>& tracks, TrackLoader loadTrack, int count) {
    audioSource_.clear();
    for (eng::audio::ClipId clip : tracks) audioSource_.push_back(MusicSource{device, clip});
    // Padding needs a loader and only ever lengthens the list: 3 tracks with a count of 5 add ids
    // 3 and 4 with clip 0, while 6 tracks stay 6.
    if (loadTrack && audioSource_.size() < static_cast<size_t>(count))
        audioSource_.resize(static_cast<size_t>(count), MusicSource{device, 0});
    asked_.assign(audioSource_.size(), false);
    loadTrack_ = std::move(loadTrack);
    owner_ = owner;
}

void MusicPlayer::ReleaseSources(const void* owner) {
    // If another owner has taken over since, a late release by the earlier one must not silence
    // the new tracks.
    if (owner_ != owner || !owner) return;
    owner_ = nullptr;
    for (const MusicSource& source : audioSource_)
        if (source.clip != 0) source.Stop();
    audioSource_.clear();
    asked_.clear();
    loadTrack_ = nullptr;
}

const MusicSource* MusicPlayer::Source(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= audioSource_.size()) return nullptr;
    const MusicSource& source = audioSource_[static_cast<size_t>(id)];
    return source.clip != 0 ? &source : nullptr;
}

const MusicSource* MusicPlayer::LoadedSource(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= audioSource_.size()) return nullptr;
    const size_t i = static_cast<size_t>(id);
    if (audioSource_[i].clip == 0 && loadTrack_ && !asked_[i]) {
        // Marked before the call and whatever it returns, so a loader that gave 0 is not asked
        // again for this id until the next TakeSources.
        asked_[i] = true;
        audioSource_[i].clip = loadTrack_(id);
    }
    return Source(id);
}

void MusicPlayer::PlayBGM(int32_t playID) {
    // Swapped before the id is stored, so a later stop or fade looks up the track that was really
    // started.
    if (playID == BGM::BGM_MAIN && state_.globals.slotMode() == Globals::SLOT_MODE_SPECIAL) playID = BGM::BGM_LOYALMODE;
    int32_t& current = state_.music.nowPlayBGMID;
    if (current != -1)
        if (const MusicSource* playing = Source(current)) playing->Stop();
    current = playID;
    if (const MusicSource* next = LoadedSource(playID)) next->Play(state_.globals.bgmVolume);
}

void MusicPlayer::StopBGM() {
    int32_t& current = state_.music.nowPlayBGMID;
    if (current != -1)
        if (const MusicSource* playing = Source(current)) playing->Stop();
    current = -1;
}

void MusicPlayer::ChangeVolume() {
    const int32_t current = state_.music.nowPlayBGMID;
    if (current == -1) return;
    if (const MusicSource* playing = Source(current)) playing->SetVolume(state_.globals.bgmVolume);
}

eng::SequenceHandle MusicPlayer::FadeOut(eng::Component& host) { return host.StartSequence(FadeOutBGM()); }

// The player outlives every sequence of its scene (the context is freed after the scene's objects),
// so the fade may keep `this`.
eng::Task<> MusicPlayer::FadeOutBGM() {
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
        // Id and bgmVolume are read afresh each step, so a track started mid-fade joins the ramp
        // where it stands: at t = 0.5 with bgmVolume 0.8 it is set to 0.4.
        if (const MusicSource* current = Source(state_.music.nowPlayBGMID))
            current->SetVolume((1.0f - t) * state_.globals.bgmVolume);
        co_await eng::NextStep();
    }
}

}  // namespace game

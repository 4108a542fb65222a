/*
 * Records audio calls instead of playing them. Clips are kept only as lengths, loops as a volume
 * and a playing flag, and one-shots as a growing list until it is cleared.
 */
#include "engine/audio/null_audio.hpp"

namespace eng::audio {

ClipId NullAudio::CreateClip(const ClipData& clip) {
    clipLengths_.push_back(clip.samples.size());
    // The id is the count after the push, so the first clip gets 1 and 0 stays free for "none".
    return static_cast<ClipId>(clipLengths_.size());
}

// Unknown clips are ignored, as the real device ignores them: a missing sound is never a crash.
void NullAudio::PlayLoop(ClipId clip, float volume) {
    if (!Known(clip)) return;
    loops_[clip] = Loop{volume, true};
}

void NullAudio::SetLoopVolume(ClipId clip, float volume) {
    auto it = loops_.find(clip);
    if (it != loops_.end()) it->second.volume = volume;
}

// The entry stays in the map, so LoopVolume still reports the volume after a stop.
void NullAudio::StopLoop(ClipId clip) {
    auto it = loops_.find(clip);
    if (it != loops_.end()) it->second.playing = false;
}

bool NullAudio::IsLoopPlaying(ClipId clip) const {
    auto it = loops_.find(clip);
    return it != loops_.end() && it->second.playing;
}

void NullAudio::PlayOneShot(ClipId clip, float volume, float pitch) {
    if (!Known(clip)) return;
    oneShots_.push_back({clip, volume, pitch});
}

float NullAudio::LoopVolume(ClipId clip) const {
    auto it = loops_.find(clip);
    return it == loops_.end() ? 0.0f : it->second.volume;
}

// Ids come out in ascending order, following the map.
std::vector<ClipId> NullAudio::PlayingLoops() const {
    std::vector<ClipId> out;
    for (const auto& [clip, loop] : loops_)
        if (loop.playing) out.push_back(clip);
    return out;
}

size_t NullAudio::ClipLength(ClipId clip) const { return Known(clip) ? clipLengths_[clip - 1] : 0; }

}  // namespace eng::audio

/*
 * Plays mono 16-bit clips through OpenAL, or hands back a silent NullAudio when opening fails.
 * Open must succeed before any clip or voice call, since it makes the current context and the
 * effect voices. CreateClip uploads samples into a buffer and returns the id that the play calls
 * turn back into that buffer. Loops get a source per clip on first play, while one-shots share a
 * fixed pool in which the earliest started voice is replaced when all are busy.
 */
#include "engine/audio/openal/openal_audio.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/null_audio.hpp"
#include "engine/audio/openal/quiet_audio_open.hpp"

namespace eng::audio {
namespace {

// Enough for a shower of coin clinks; past that the oldest effect gives way to the newest.
constexpr int kEffectVoices = 24;

class OpenAlAudio final : public AudioDevice {
public:
    ~OpenAlAudio() override {
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. The context is then released before it is destroyed, and the device closes last.
        // The null tests cover an Open that stopped halfway.
        for (auto& [clip, source] : loops_) alDeleteSources(1, &source);
        for (Voice& v : voices_) alDeleteSources(1, &v.source);
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
    }

    bool Open(std::string* note) {
        {
            const QuietAudioOpen quiet;
            device_ = alcOpenDevice(nullptr);
        }
        if (!device_) return Fail("no audio output device", note);
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) return Fail("cannot create an OpenAL context", note);
        for (int i = 0; i < kEffectVoices; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            // Running out of sources is no failure: if the device grants only 16, the pool has 16
            // voices.
            if (alGetError() != AL_NO_ERROR) break;
            voices_.push_back({source, 0});
        }
        // PlayOneShot needs at least one voice, as it dereferences the oldest when none is idle.
        if (voices_.empty()) return Fail("OpenAL gave no sources", note);
        if (note) {
            const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
            *note = std::string("OpenAL on ") + (name ? name : "the default device");
        }
        return true;
    }

    ClipId CreateClip(const ClipData& clip) override {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            // The zero keeps its slot, so later ids still match their index plus one.
            buffer = 0;
        }
        // A clip OpenAL refused still gets an id, which simply plays nothing.
        buffers_.push_back(buffer);
        return static_cast<ClipId>(buffers_.size());
    }

    void PlayLoop(ClipId clip, float volume) override {
        ALuint buffer = Buffer(clip);
        if (!buffer) return;
        // A new clip's entry starts as 0, meaning no source yet; the reference stores the
        // generated one in the map.
        ALuint& source = loops_[clip];
        if (!source) {
            alGenSources(1, &source);
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
        alSourcef(source, AL_GAIN, std::max(0.0f, volume));
        // A loop already playing only changes volume and does not start over.
        if (!Playing(source)) alSourcePlay(source);
    }

    void SetLoopVolume(ClipId clip, float volume) override {
        auto it = loops_.find(clip);
        if (it != loops_.end()) alSourcef(it->second, AL_GAIN, std::max(0.0f, volume));
    }

    void StopLoop(ClipId clip) override {
        auto it = loops_.find(clip);
        // The source stays in the map, ready for the next PlayLoop, which starts from the
        // beginning.
        if (it != loops_.end()) alSourceStop(it->second);
    }

    bool IsLoopPlaying(ClipId clip) const override {
        auto it = loops_.find(clip);
        return it != loops_.end() && Playing(it->second);
    }

    void PlayOneShot(ClipId clip, float volume, float pitch) override {
        ALuint buffer = Buffer(clip);
        if (!buffer) return;
        Voice* voice = nullptr;
        for (Voice& v : voices_)
            if (!Playing(v.source)) {
                voice = &v;
                break;
            }
        if (!voice)
            voice = &*std::min_element(voices_.begin(), voices_.end(),
                                       [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
        // OpenAL rejects a buffer change on a playing source, so a reused voice must stop first.
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice->source, AL_GAIN, std::max(0.0f, volume));
        // OpenAL requires a positive pitch; 0 becomes 0.05.
        alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
        alSourcePlay(voice->source);
        // Start order, not time: with 24 voices stamped 1 to 24 and all playing, the next effect
        // takes the one stamped 1 and restamps it 25.
        voice->startedAt = ++started_;
    }

private:
    struct Voice {
        ALuint source = 0;
        uint64_t startedAt = 0;
    };

    bool Fail(const char* why, std::string* note) {
        if (note) *note = why;
        return false;
    }

    // Id 1 is index 0. Zero or an id past the end gives buffer 0, which the play methods treat as
    // nothing to play.
    ALuint Buffer(ClipId clip) const { return clip != 0 && clip <= buffers_.size() ? buffers_[clip - 1] : 0; }

    static bool Playing(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> buffers_;
    std::map<ClipId, ALuint> loops_;
    std::vector<Voice> voices_;
    uint64_t started_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateOpenAlAudioOrNull(std::string* note) {
    auto device = std::make_unique<OpenAlAudio>();
    std::string why;
    if (device->Open(&why)) {
        if (note) *note = why;
        return device;
    }
    if (note) *note = "audio off (" + why + ")";
    return std::make_unique<NullAudio>();
}

}  // namespace eng::audio

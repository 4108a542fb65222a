#pragma once
// Opening the audio device on a machine without a sound card makes the sound libraries print a
// page of their own errors (ALSA's configuration walk, OpenAL's backend failure) before the game
// says the one thing a player needs: "audio off". While a QuietAudioOpen is alive those libraries
// keep quiet; the game's own line still tells what happened.
namespace eng::audio {

class QuietAudioOpen {
public:
    QuietAudioOpen();
    ~QuietAudioOpen();
    QuietAudioOpen(const QuietAudioOpen&) = delete;
    QuietAudioOpen& operator=(const QuietAudioOpen&) = delete;

private:
    void* alsa_ = nullptr;  // libasound, when the process has it loaded
};

}  // namespace eng::audio

#pragma once
// Where the screen's sound cues are heard: SDL's own audio device, every clip
// of the layout decoded once at start into the device's format and mixed in
// its callback. The clips are WAV files, which SDL reads itself, so no mixing
// library (and none of the codecs it would load) is needed. Without a working
// audio device the sink stays silent and the app runs on.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/components.h"
#include "platform/layout.h"

namespace duelboard::sdl {

class MixerSink : public AudioSink {
public:
    // Opens the audio device and loads the clips. When the device cannot be
    // opened the sink is silent and *problem holds one line saying why; a
    // clip file that cannot be read only silences that clip (also said).
    // It may be made on another thread than the one that plays, as long as
    // no other SDL subsystem starts or stops meanwhile.
    MixerSink(const std::map<std::string, ClipSpec>& clips, std::string* problem);
    ~MixerSink() override;
    MixerSink(const MixerSink&) = delete;
    MixerSink& operator=(const MixerSink&) = delete;

    // Starts the clip from its beginning; a clip already sounding restarts.
    void Play(const std::string& clip) override;
    // Silences every clip and pauses the device (before the program leaves).
    void StopAll();

    bool Silent() const { return device_ == 0; }
    bool Playing() const;
    std::size_t ClipsLoaded() const { return clips_.size(); }

private:
    // Enough for a burst of clicks over a sounding life-point cue.
    static constexpr std::size_t kVoices = 16;
    struct Voice {
        const std::vector<std::uint8_t>* pcm = nullptr;  // null: free
        std::size_t at = 0;                              // bytes played
    };
    static void Mix(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool subsystem_ = false;
    // Shuts down an audio subsystem that opened no device; see the constructor.
    std::thread closer_;
    std::map<std::string, std::vector<std::uint8_t>> clips_;  // in the device's format
    std::array<Voice, kVoices> voices_{};                     // under the device's lock
};

}  // namespace duelboard::sdl

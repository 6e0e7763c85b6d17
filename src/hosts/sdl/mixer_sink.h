#pragma once
// Where the screen's sound cues are heard: SDL2_mixer, every clip of the
// layout decoded once at start. Without a working audio device the sink
// stays silent and the app runs on.
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <thread>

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

    bool Silent() const { return !open_; }
    bool Playing() const { return open_ && Mix_Playing(-1) > 0; }
    std::size_t ClipsLoaded() const { return chunks_.size(); }

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    bool open_ = false;
    bool subsystem_ = false;
    // Shuts down an audio subsystem that opened no device; see the constructor.
    std::thread closer_;
    std::map<std::string, Clip> chunks_;
};

}  // namespace duelboard::sdl

#include "hosts/sdl/mixer_sink.h"

#include <SDL.h>

#include "hosts/sdl/quiet_stderr.h"
#include "platform/bounded_file.h"

namespace duelboard::sdl {

namespace {
// Enough for a burst of clicks over a sounding life-point cue.
constexpr int kChannels = 16;
}  // namespace

MixerSink::MixerSink(const std::map<std::string, ClipSpec>& clips, std::string* problem) {
    {
        const QuietStderr quiet;
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        open_ = subsystem_ && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!open_) {
        *problem = std::string("no sound, the app runs silent: ") + SDL_GetError();
        // Left up, the audio subsystem keeps ALSA's hot-plug thread running
        // for nothing. Shutting it down waits up to 0.1 s for that thread to
        // wake, so it is done aside and only waited for when the sink goes.
        if (subsystem_) {
            closer_ = std::thread([] {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                SDL_TLSCleanup();
            });
        }
        subsystem_ = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    std::string unreadable;
    for (const auto& [name, clip] : clips) {
        if (clip.file.empty()) continue;
        std::string bytes, why;
        Mix_Chunk* chunk = nullptr;
        if (ReadRegularFile(clip.file, kMaxSoundBytes, &bytes, &why)) {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        }
        if (chunk == nullptr) {
            unreadable += (unreadable.empty() ? "" : ", ") + clip.file;
            continue;
        }
        chunks_[name].chunk = chunk;
    }
    if (!unreadable.empty()) *problem = "cannot read the sound " + unreadable;
}

MixerSink::~MixerSink() {
    if (closer_.joinable()) closer_.join();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSink::Play(const std::string& clip) {
    if (!open_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    Clip& c = it->second;
    if (c.channel >= 0 && Mix_Playing(c.channel) != 0 && Mix_GetChunk(c.channel) == c.chunk) {
        Mix_HaltChannel(c.channel);
    }
    c.channel = Mix_PlayChannel(-1, c.chunk, 0);
}

}  // namespace duelboard::sdl

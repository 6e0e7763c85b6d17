/*
 * Decodes the clips into buffers in the opened device's format, then mixes the sounding ones in
 * SDL's audio callback. The constructor opens the device first, because decoding needs its format,
 * and unpauses it only once the clip map is filled. Voices point into that map, so its buffers
 * must stay put while the device is open. The callback runs on another thread with the device lock
 * held by SDL, so the other methods take that lock before touching a voice.
 */
#include "hosts/sdl/mixer_sink.h"

#include <algorithm>
#include <cstring>

#include "hosts/sdl/quiet_stderr.h"
#include "platform/bounded_file.h"

namespace duelboard::sdl {

namespace {

// A WAV file's sound in the device's format; false when it is no WAV SDL reads.
bool Decode(const std::string& bytes, const SDL_AudioSpec& device, std::vector<std::uint8_t>* out) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the stream itself, on failure as well, so only the decoded data is left
    // to free here.
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &data, &length) ==
        nullptr) {
        return false;
    }
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, device.format, device.channels, device.freq);
    bool ok = built >= 0;
    if (ok) {
        // SDL converts in place, so the buffer needs room for the largest stage, not just the
        // result: 1000 bytes with a len_mult of 4 take 4000.
        out->assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
        std::memcpy(out->data(), data, length);
        cvt.len = static_cast<int>(length);
        cvt.buf = out->data();
        ok = built == 0 || SDL_ConvertAudio(&cvt) == 0;
        // When built is 0 no conversion runs and len_cvt is never filled in, so the WAV's own
        // length is the size.
        if (ok) out->resize(built == 0 ? length : static_cast<std::size_t>(cvt.len_cvt));
    }
    SDL_FreeWAV(data);
    return ok;
}

}  // namespace

MixerSink::MixerSink(const std::map<std::string, ClipSpec>& clips, std::string* problem) {
    {
        const QuietStderr quiet;
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystem_) {
            SDL_AudioSpec want{};
            want.freq = 44100;
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = &MixerSink::Mix;
            want.userdata = this;
            // SDL converts to whatever the device really takes.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
        }
    }
    if (device_ == 0) {
        *problem = std::string("no sound, the app runs silent: ") + SDL_GetError();
        // Left up, the audio subsystem keeps ALSA's hot-plug thread running
        // for nothing. Shutting it down waits up to 0.1 s for that thread to
        // wake, so it is done aside and only waited for when the sink goes.
        if (subsystem_) {
            closer_ = std::thread([] {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                // This thread was not made by SDL, so it has to free SDL's per-thread data itself
                // before it ends.
                SDL_TLSCleanup();
            });
        }
        // The thread above already does the shutdown; cleared, this keeps the destructor from
        // doing it a second time.
        subsystem_ = false;
        return;
    }
    std::string unreadable;
    for (const auto& [name, clip] : clips) {
        // A clip with no file is no error: it stays out of the map, and Play ignores its name.
        if (clip.file.empty()) continue;
        std::string bytes, why;
        std::vector<std::uint8_t> pcm;
        if (!ReadRegularFile(clip.file, kMaxSoundBytes, &bytes, &why) || !Decode(bytes, spec_, &pcm)) {
            unreadable += (unreadable.empty() ? "" : ", ") + clip.file;
            continue;
        }
        clips_[name] = std::move(pcm);
    }
    if (!unreadable.empty()) *problem = "cannot read the sound " + unreadable;
    SDL_PauseAudioDevice(device_, 0);
}

// A thread still joinable when destroyed would end the program, hence the join. Closing the device
// stops the callback before the voices and clips it reads are destroyed.
MixerSink::~MixerSink() {
    if (closer_.joinable()) closer_.join();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSink::Mix(void* self, Uint8* stream, int length) {
    auto* sink = static_cast<MixerSink*>(self);
    // Mixing adds to what the stream holds, so it must start as silence.
    std::memset(stream, sink->spec_.silence, static_cast<std::size_t>(length));
    for (Voice& v : sink->voices_) {
        if (v.pcm == nullptr) continue;
        // A clip of 5000 bytes in a stream of 4096 gives 4096 bytes now and 904 on the next call,
        // which then frees the voice.
        const std::size_t n = std::min(v.pcm->size() - v.at, static_cast<std::size_t>(length));
        SDL_MixAudioFormat(stream, v.pcm->data() + v.at, sink->spec_.format, static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
        v.at += n;
        if (v.at >= v.pcm->size()) v = Voice{};
    }
}

void MixerSink::Play(const std::string& clip) {
    if (device_ == 0) return;
    auto it = clips_.find(clip);
    if (it == clips_.end() || it->second.empty()) return;
    const std::vector<std::uint8_t>* pcm = &it->second;
    SDL_LockAudioDevice(device_);
    // The clip's own voice when it still sounds, else a free one; with all
    // of them sounding the cue is dropped.
    auto voice = std::find_if(voices_.begin(), voices_.end(), [pcm](const Voice& v) { return v.pcm == pcm; });
    if (voice == voices_.end()) {
        voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pcm == nullptr; });
    }
    if (voice != voices_.end()) *voice = Voice{pcm, 0};
    SDL_UnlockAudioDevice(device_);
}

void MixerSink::StopAll() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    voices_.fill(Voice{});
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 1);
}

// A voice is freed once its last bytes are mixed, so this can turn false shortly before the sound
// has left the device.
bool MixerSink::Playing() const {
    if (device_ == 0) return false;
    SDL_LockAudioDevice(device_);
    const bool any = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pcm != nullptr; });
    SDL_UnlockAudioDevice(device_);
    return any;
}

}  // namespace duelboard::sdl

#pragma once
// A habit of the Linux sound library under SDL, kept apart so the rest of
// the host reads as plain SDL.

namespace duelboard::sdl {

// While alive, standard error is closed off (Linux only): ALSA prints a
// dozen lines of its own when there is no sound card, where the app says
// one.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace duelboard::sdl

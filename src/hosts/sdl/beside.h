#pragma once
// Start-up work that needs no display, done on a thread of its own while
// the main thread opens the window.
#include <functional>
#include <system_error>
#include <thread>

namespace duelboard::sdl {

// Runs `work` beside the caller; Wait (or the end of the object) joins it.
// Where no thread can be had, the work is done at once instead.
class Beside {
public:
    explicit Beside(const std::function<void()>& work) {
        try {
            thread_ = std::thread(work);
        } catch (const std::system_error&) {
            work();
        }
    }
    ~Beside() { Wait(); }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace duelboard::sdl

#pragma once
// A FIFO with a writer waiting on it, as another program would leave one:
// the writer blocks in open() until someone opens the FIFO for reading, then
// writes one byte and exits. Whoever merely opens and closes the FIFO lets it
// go on and kills it with SIGPIPE; a reader that never opens it leaves it
// waiting. Still() tells which happened.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace duelboard::testing {

class BlockedWriter {
public:
    explicit BlockedWriter(const std::string& fifo) : path_(fifo) {
        if (mkfifo(fifo.c_str(), 0600) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(fifo.c_str(), O_WRONLY);
            const char byte = 'x';
            _exit(fd >= 0 && write(fd, &byte, 1) == 1 ? 0 : 1);
        }
    }
    ~BlockedWriter() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    BlockedWriter(const BlockedWriter&) = delete;
    BlockedWriter& operator=(const BlockedWriter&) = delete;

    // Once the writer waits in its open() (the kernel names where a process
    // sleeps: a FIFO's open waits for its partner), else after two seconds.
    bool Ready() const {
        if (pid_ <= 0) return false;
        const std::string wchan = "/proc/" + std::to_string(pid_) + "/wchan";
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(wchan);
            std::string where;
            in >> where;
            if (where.find("partner") != std::string::npos || where.find("fifo") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Whether the writer is still waiting in its open(). It is given a
    // moment to run on first, should something have released it.
    bool Still() {
        if (pid_ <= 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        pid_ = -1;
        return false;
    }

private:
    std::string path_;
    pid_t pid_ = -1;
};

}  // namespace duelboard::testing

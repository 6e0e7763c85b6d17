#pragma once
// A folder seen read-only, as on a read-only medium, for tests of what the
// app does there.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace duelboard::testing {

// Runs `body` in a child process that sees `dir` read-only: root bind-mounts
// it read-only in a mount table of the child's own, anyone else loses the
// write permission. What `body` returns comes back; empty when the machine
// allows neither.
inline std::string InReadOnlyFolder(const std::string& dir, const std::function<std::string()>& body) {
    const bool root = geteuid() == 0;
    if (!root && chmod(dir.c_str(), 0555) != 0) return std::string();
    int out[2];
    if (pipe(out) != 0) return std::string();
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string answer;
        if (!root || (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                      mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                      mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)) {
            answer = body();
        }
        const ssize_t ignored = write(out[1], answer.data(), answer.size());
        (void)ignored;
        _exit(0);
    }
    close(out[1]);
    std::string answer;
    char chunk[512];
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!root) chmod(dir.c_str(), 0700);
    return answer;
}

constexpr uid_t kPlainUser = 65534;  // nobody

// Gives `dir` and all in it to the user AsPlainUser runs as, when that is
// another user; false when that fails.
inline bool HandOver(const std::string& dir) {
    if (geteuid() != 0) return true;
    if (chown(dir.c_str(), kPlainUser, kPlainUser) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (lchown(entry.path().c_str(), kPlainUser, kPlainUser) != 0) return false;
    }
    return true;
}

// What `body` returns, run in a child process as a user without privileges:
// root, to whom every permission is open, becomes `nobody` there; anyone else
// stays who they are. Empty when the child could not start.
inline std::string AsPlainUser(const std::function<std::string()>& body) {
    const bool root = geteuid() == 0;
    int out[2];
    if (pipe(out) != 0) return std::string();
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string answer;
        if (!root || (setgid(kPlainUser) == 0 && setuid(kPlainUser) == 0)) answer = body();
        const ssize_t ignored = write(out[1], answer.data(), answer.size());
        (void)ignored;
        _exit(0);
    }
    close(out[1]);
    std::string answer;
    char chunk[512];
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

}  // namespace duelboard::testing

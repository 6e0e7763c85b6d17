#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace duelboard {

namespace {

std::string SizeText(std::size_t bytes) {
    char text[48];
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        std::snprintf(text, sizeof text, "%zu MiB", bytes >> 20);
    } else {
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    }
    return text;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

const char* FileKindName(unsigned mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a file";
}

namespace {

std::string NotRegular(const struct stat& info) {
    return std::string("not a regular file but ") + FileKindName(static_cast<unsigned>(info.st_mode));
}

// Opens `path` for reading if it is a regular file. The kind is checked
// before the open: merely opening a FIFO lets a writer blocked on it go on,
// to die of SIGPIPE once it is closed again, and opening a device may act on
// it. O_NONBLOCK still keeps an open from waiting should the path be swapped
// for a FIFO in between, and the kind is checked again on what was opened,
// the same file as the one looked at.
int OpenRegular(const std::string& path, struct stat* info, std::string* error) {
    struct stat before {};
    if (stat(path.c_str(), &before) != 0) {
        *error = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(before.st_mode)) {
        *error = NotRegular(before);
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, info) != 0) {
        *error = std::strerror(errno);
    } else if (!S_ISREG(info->st_mode)) {
        *error = NotRegular(*info);
    } else if (info->st_dev != before.st_dev || info->st_ino != before.st_ino) {
        *error = "replaced while being opened";
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

// Appends until end of file or until more than `limit` bytes would be held.
// The size from stat is only a hint: a file that grows while being read
// still stops at the limit.
bool ReadUpTo(int fd, std::size_t limit, bool over_is_error, std::string* bytes, std::string* error) {
    char chunk[65536];
    while (bytes->size() < limit || over_is_error) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            *error = std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        auto n = static_cast<std::size_t>(got);
        if (bytes->size() + n > limit) {
            if (over_is_error) {
                *error = "larger than " + SizeText(limit);
                return false;
            }
            n = limit - bytes->size();
        }
        bytes->append(chunk, n);
    }
    return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string* bytes, std::string* error) {
    bytes->clear();
    struct stat info {};
    Fd fd(OpenRegular(path, &info, error));
    if (fd.get() < 0) return false;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > max_bytes) {
        *error = "larger than " + SizeText(max_bytes);
        return false;
    }
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    if (ReadUpTo(fd.get(), max_bytes, true, bytes, error)) return true;
    bytes->clear();
    return false;
}

bool ReadRegularFileHead(const std::string& path, std::size_t count, std::string* bytes, std::string* error) {
    bytes->clear();
    struct stat info {};
    Fd fd(OpenRegular(path, &info, error));
    if (fd.get() < 0) return false;
    if (ReadUpTo(fd.get(), count, false, bytes, error)) return true;
    bytes->clear();
    return false;
}

}  // namespace duelboard

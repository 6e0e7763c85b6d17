#pragma once
// Reading a whole file the app needs (a layout, a clip table, a picture, a
// sound) without trusting what the path names: only a regular file is read,
// opening never waits on a FIFO or a device, and a file larger than its kind
// can sensibly be is refused before it fills memory.
#include <cstddef>
#include <string>

namespace duelboard {

// Sizes that fit each kind of file with a wide margin.
inline constexpr std::size_t kMaxLayoutBytes = 16u << 20;
inline constexpr std::size_t kMaxClipTableBytes = 1u << 20;
inline constexpr std::size_t kMaxPictureBytes = 64u << 20;
inline constexpr std::size_t kMaxSoundBytes = 64u << 20;

// Reads `path` whole into *bytes. False with *error set to a short reason
// ("not a regular file", "larger than 16 MiB", the system's message) that the
// caller puts after the path; *bytes is then empty.
bool ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string* bytes, std::string* error);

// Reads at most `count` bytes from the start of `path`, under the same checks.
bool ReadRegularFileHead(const std::string& path, std::size_t count, std::string* bytes, std::string* error);

// What kind of entry `mode` (from stat) names, for messages: "a folder",
// "a FIFO", "a character device" ...
const char* FileKindName(unsigned mode);

}  // namespace duelboard

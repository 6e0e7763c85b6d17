/*
 * Picks a pictures folder by trying the environment, then the user's configuration file, then a
 * fixed name under the home folder, and lists the picture files in a folder by modification time.
 * Nothing is kept between calls, so each one sees the environment and disk as they are then. File
 * errors lead to shorter or empty results.
 */
#include "hosts/sdl/gallery_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace duelboard::sdl {

namespace {

std::string Env(const char* name) {
    // getenv gives null for an unset name, which a std::string must not be built from; unset and
    // empty look alike to the callers.
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The value of XDG_PICTURES_DIR="..." in a user-dirs.dirs file, with $HOME
// expanded as that file's format allows; empty when absent.
std::string FromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, so commented lines are passed over, and the first match
        // decides.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // 5 is the length of "$HOME": with home /home/u, "$HOME/Photos" becomes "/home/u/Photos".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A pictures folder equal to the home folder means "not set up".
        if (value.empty() || value == home || value == home + "/") return {};
        return value;
    }
    return {};
}

bool IsPictureName(const std::string& name) {
    std::string lower = name;
    // The unsigned char parameter matters: tolower is undefined for the negative values that
    // non-ASCII bytes may have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* ending : {".png", ".jpg", ".jpeg"}) {
        const std::string e = ending;
        // Strictly longer, so a file named just ".png" is not offered.
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

}  // namespace

std::string DefaultPicturesFolder() {
    if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty()) return dir;
    const std::string home = Env("HOME");
    if (home.empty()) return {};
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    if (std::string dir = FromUserDirs(config + "/user-dirs.dirs", home); !dir.empty()) return dir;
    return home + "/Pictures";
}

std::vector<std::string> ListPictures(const std::string& folder) {
    struct Found {
        std::filesystem::file_time_type when;
        std::string path;
    };
    std::vector<Found> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // An error while opening or advancing ends the loop and keeps what was found before it.
    for (; !ec && it != end; it.increment(ec)) {
        const auto& entry = *it;
        std::error_code e2;
        if (!entry.is_regular_file(e2) || !IsPictureName(entry.path().filename().string())) continue;
        found.push_back({entry.last_write_time(e2), entry.path().string()});
    }
    // Equal times fall back to the path, so the order does not depend on how the folder happens to
    // be read.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.when != b.when ? a.when > b.when : a.path < b.path; });
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (auto& f : found) paths.push_back(std::move(f.path));
    return paths;
}

}  // namespace duelboard::sdl

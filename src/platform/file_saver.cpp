#include "platform/file_saver.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace duelboard {

namespace {

// The value of XDG_DOCUMENTS_DIR in the user-dirs file, with $HOME put in.
std::string FromUserDirs(const std::string& configHome, const std::string& home) {
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only an absolute folder: a relative one would land wherever the
        // app was started. The file's own "$HOME" alone means no folder of
        // its own, as xdg-user-dir reads it.
        if (!value.empty() && value[0] == '/' && value != home && value != home + "/") return value;
    }
    return "";
}

bool MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string DocumentsFolder() {
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv != nullptr ? homeEnv : "";
    if (home.empty() || home[0] != '/') return "";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configEnv != nullptr && configEnv[0] == '/' ? configEnv : home + "/.config";
    const std::string fromFile = FromUserDirs(config, home);
    return fromFile.empty() ? home + "/Documents" : fromFile;
}

bool FolderSaver::Save(const std::string& name, const std::string& /*mimeType*/, const std::string& content,
                       std::string* where) {
    if (folder_.empty() || !PlainFileName(name)) {
        *where = "no folder to save into";
        return false;
    }
    if (!MakeFolders(folder_)) {
        *where = folder_ + ": " + std::strerror(errno);
        return false;
    }
    const std::string path = folder_ + "/" + name;
    // Written beside and moved into place, so a file of that name is never
    // left half written.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) {
            std::remove(part.c_str());
            *where = path + ": cannot be written";
            return false;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        *where = path + ": " + std::strerror(errno);
        return false;
    }
    *where = path;
    return true;
}

bool MemorySaver::Save(const std::string& name, const std::string& mimeType, const std::string& content,
                       std::string* where) {
    files_.push_back({name, mimeType, content});
    *where = name;
    return true;
}

}  // namespace duelboard

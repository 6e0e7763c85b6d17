#include "automation/asset_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace duelboard {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder of the running executable; empty where /proc is not mounted.
std::string ExecutableDir() {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    const std::string exe(buf.data(), static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

std::string DefaultAssetDir() {
#ifdef DUELBOARD_ASSET_DIR
    const std::string built = DUELBOARD_ASSET_DIR;
#else
    const std::string built;
#endif
    // An installed program uses its installed assets, even on the machine
    // that built it, where the source tree still exists.
    const std::string exeDir = ExecutableDir();
    const std::string installed = exeDir.empty() ? std::string() : exeDir + "/../share/duelboard/assets";
    if (IsDirectory(installed + "/layout")) return Canonical(installed);
    if (IsDirectory(built)) return built;
    // A build folder moved away from its sources keeps them beside it.
    if (!exeDir.empty()) {
        for (const char* relative : {"/../../assets", "/../assets"}) {
            const std::string candidate = exeDir + relative;
            if (IsDirectory(candidate + "/layout")) return Canonical(candidate);
        }
    }
    if (!built.empty()) return built;
    return installed.empty() ? std::string("assets") : installed;
}

std::string DefaultLayoutPath() { return DefaultAssetDir() + "/layout/Main01.json"; }

std::string DefaultDeploymentPath() { return DefaultAssetDir() + "/deployment.conf"; }

}  // namespace duelboard

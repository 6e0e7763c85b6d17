/*
 * Gathers what a host needs to start the app and turns failures into an exit status. StoreAt only
 * builds a factory, so the store file is opened when the factory is called, not before. StartApp
 * loads the deployment settings, starts the runtime and then runs the script, in that order; the
 * first step that fails sets *rc and leaves the caller without a runtime.
 */
#include "hosts/sdl/app_start.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "adapters/sqlite_store.h"
#include "app/app_classes.h"
#include "automation/asset_paths.h"
#include "automation/commands.h"
#include "hosts/sdl/gallery_folder.h"

namespace duelboard::sdl {

std::string LayoutPath(const Options& options) {
    if (!options.layout.empty()) return options.layout;
    return DefaultLayoutPath();
}

std::string GalleryFolder(const Options& options) {
    return options.gallery.empty() ? DefaultPicturesFolder() : options.gallery;
}

std::string DefaultStorePath(std::string* error) {
    char* dir = SDL_GetPrefPath("duelboard", "duelboard");
    if (dir == nullptr) {
        *error =
            std::string("no per-user folder for the preference store (") + SDL_GetError() + "); name one with --store";
        return {};
    }
    // SDL's path already ends in a separator, so the file name follows directly. The string is
    // SDL's own allocation and is freed once copied.
    std::string path = std::string(dir) + "prefs.sqlite";
    SDL_free(dir);
    return path;
}

Runtime::StoreFactory StoreAt(const std::string& path, WindowNotice* notice) {
    if (path.empty()) {
        // One store for the run: a restart closes and reopens it, keeping what it holds.
        std::shared_ptr<PrefStore> memory = MakeMemoryStore();
        // The captured pointer keeps the store alive between two openings, as long as a copy of
        // the factory exists.
        return [memory] { return ShareStore(memory); };
    }
    return [path, notice] {
        auto say = [](const std::string& line) { std::fprintf(stderr, "duelboard: %s\n", line.c_str()); };
        std::string opening;
        SqliteStoreSetup setup;
        // The callback moves away with the setup and can run after this factory call has returned,
        // so it holds copies of say and the notice pointer, no references to locals.
        setup.report = [say, notice](const std::string& line) {
            say(line);
            if (notice != nullptr) notice->Say(NoticeKind::SettingNotSaved);
        };
        auto store = OpenSqliteStore(path, &opening, std::move(setup));
        if (!opening.empty()) {
            say(opening);
            if (notice != nullptr) notice->Say(StoreNoticeKind(opening));
        }
        // A message at the opening does not stop the start: it is passed on, and the store goes
        // back as OpenSqliteStore returned it.
        return store;
    };
}

std::unique_ptr<Runtime> StartApp(const StartParts& parts, const std::string& script, int* rc) {
    Runtime::Config config;
    config.layout = parts.layout;
    config.classes = AppClasses();
    config.openStore = parts.store;
    config.screen = parts.screen;
    config.random = parts.random;
    config.audio = parts.audio;
    config.ads = parts.ads;
    config.gallery = parts.gallery;
    config.pictures = parts.pictures;
    config.saver = parts.saver;
    std::string error;
    if (!LoadDeploymentSettings(DefaultDeploymentPath(), &config.settings, &error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        *rc = 2;
        return nullptr;
    }
    auto runtime = Runtime::Start(std::move(config), &error);
    if (!runtime) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        *rc = 2;
        return nullptr;
    }
    *rc = script.empty() ? 0 : RunScript(*runtime, script);
    // Returning null destroys the local runtime, so after a failed script the app is already shut
    // down when the caller sees *rc.
    if (*rc != 0) return nullptr;
    return runtime;
}

int RunScript(Runtime& runtime, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "error: cannot read the script %s\n", path.c_str());
        return 2;
    }
    CommandRunner runner(runtime);
    const int rc = runner.RunAll(in, std::cout, std::cerr);
    std::cout.flush();
    return rc;
}

}  // namespace duelboard::sdl

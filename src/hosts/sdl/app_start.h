#pragma once
// What the window and the screenshot have in common: the layout, the store,
// starting the app, and running a command script against it.
#include <memory>
#include <string>

#include "hosts/sdl/options.h"
#include "hosts/sdl/window_notice.h"
#include "platform/runtime.h"

namespace duelboard::sdl {

// The layout the options name, or the app's own main screen.
std::string LayoutPath(const Options& options);

// The folder the gallery offers: --gallery, else the user's pictures folder.
std::string GalleryFolder(const Options& options);

// The per-user store file, prefs.sqlite in SDL's preference folder; empty
// with *error set when there is no such folder.
std::string DefaultStorePath(std::string* error);

// Opens `path` as the store; an empty path gives a store in memory. A notice
// the store gives, at the opening or for a write that failed, goes to
// standard error and, when `notice` is given (it outlives the store), to the
// screen.
Runtime::StoreFactory StoreAt(const std::string& path, WindowNotice* notice = nullptr);

struct StartParts {
    std::shared_ptr<const Layout> layout;
    Runtime::StoreFactory store;
    Screen* screen = nullptr;
    Random* random = nullptr;
    AudioSink* audio = nullptr;
    AdsSdk* ads = nullptr;  // outlives the app
    GalleryPicker* gallery = nullptr;
    PictureLoader* pictures = nullptr;
    // Where exports go; the window writes them into the documents folder.
    FileSaver* saver = nullptr;
};

// Starts the app with the deployment settings of the asset folder and runs
// `script` (when not empty) against it. Null with
// *rc the exit status after one error line on standard error.
std::unique_ptr<Runtime> StartApp(const StartParts& parts, const std::string& script, int* rc);

// Runs the commands of `path` against the app; queries answer on standard
// output. 0, or 2 after one error line on standard error.
int RunScript(Runtime& runtime, const std::string& path);

}  // namespace duelboard::sdl

#pragma once
// The call model of the app: one screen at a time built from its layout,
// the start-up calls, frame ticks, the reload of the screen by name and a
// restart of the whole app. Both programs (window and driver) run the app
// through this class.
#include <functional>
#include <memory>
#include <string>

#include "platform/announcer.h"
#include "platform/deployment.h"
#include "platform/file_saver.h"
#include "platform/gallery.h"
#include "platform/haptics.h"
#include "platform/layout.h"
#include "platform/pref_store.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {

class Runtime {
public:
    using StoreFactory = std::function<std::unique_ptr<PrefStore>()>;

    struct Config {
        std::shared_ptr<const Layout> layout;
        ClassRegistry classes;
        StoreFactory openStore;
        Screen* screen = nullptr;
        Random* random = nullptr;
        AudioSink* audio = nullptr;  // optional
        AdsSdk* ads = nullptr;       // optional; outlives the runtime
        // Set on the behaviours' text fields before every start-up call.
        DeploymentSettings settings;
        // The gallery and its loader; when not given, headless ones that
        // wait for CompletePick and check files without decoding them.
        GalleryPicker* gallery = nullptr;
        PictureLoader* pictures = nullptr;
        // The device's buzz; when not given, nothing buzzes.
        Haptics* haptics = nullptr;
        // The screen reader's voice; when not given, nothing is said.
        Announcer* announcer = nullptr;
        // Where exported files go; when not given, one that keeps them in memory.
        FileSaver* saver = nullptr;
        // Called with every new screen before its start-up calls (a host
        // sets its animation runner there, say). Optional.
        std::function<void(Scene&)> sceneHook;
    };

    // Starts the app: process-wide values at their initial values, the store
    // opened, the first screen built and its start-up calls delivered. Null
    // with *error set when the layout does not fit the classes.
    static std::unique_ptr<Runtime> Start(Config config, std::string* error);

    Scene& CurrentScene() { return *scene_; }
    const Layout& GetLayout() const { return *config_.layout; }
    PrefStore& Store() { return *store_; }
    const ClassRegistry& Classes() const { return config_.classes; }
    Screen& GetScreen() { return *config_.screen; }
    AdsSdk* Ads() { return config_.ads; }
    GalleryPicker& Gallery() { return *config_.gallery; }
    PictureLoader& Pictures() { return *config_.pictures; }

    // A key of a real keyboard went down. Until then the app takes the
    // device for touch only and leaves out what names keys; from then on
    // for the rest of the run.
    void KeyPressed() { keyboardUsed_ = true; }

    // A frame: every behaviour's tick, animations, sounds, delayed removals;
    // then any reload a behaviour asked for.
    void Tick(float seconds);
    bool Press(Object* control);
    bool Slide(Object* control, float value);
    // Answers the pending gallery pick between frames; false when none is
    // pending.
    bool CompletePick(std::optional<std::string> path);
    // Carries out a reload that a handler asked for; call after any call into
    // the screen that did not go through this class.
    void Settle();

    // A clean close is coming, or may (the page hidden): every behaviour
    // writes what it holds back. Restart does it first; a host calls it when
    // its window closes or its page goes away.
    void Flush();

    // The screen created anew under its name; process-wide values are kept.
    void Reload();
    // The app ended and started again: process-wide values back to their
    // initial values, the store closed and opened again, a new screen.
    void Restart();

private:
    Runtime() = default;
    std::unique_ptr<Scene> BuildScene(std::string* error);
    void ResetProcessWide();

    Config config_;
    std::unique_ptr<HeadlessPicker> ownGallery_;
    std::unique_ptr<HeadlessPictureLoader> ownPictures_;
    std::unique_ptr<NoHaptics> ownHaptics_;
    bool keyboardUsed_ = false;
    std::unique_ptr<MemorySaver> ownSaver_;
    std::unique_ptr<PrefStore> store_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace duelboard

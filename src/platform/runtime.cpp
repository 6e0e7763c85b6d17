#include "platform/runtime.h"

namespace duelboard {

std::unique_ptr<Runtime> Runtime::Start(Config config, std::string* error) {
    std::unique_ptr<Runtime> rt(new Runtime());
    rt->config_ = std::move(config);
    if (!CheckDeploymentSettings(rt->config_.settings, rt->config_.classes, error)) return nullptr;
    if (rt->config_.gallery == nullptr) {
        rt->ownGallery_ = std::make_unique<HeadlessPicker>();
        rt->config_.gallery = rt->ownGallery_.get();
    }
    if (rt->config_.pictures == nullptr) {
        rt->ownPictures_ = std::make_unique<HeadlessPictureLoader>();
        rt->config_.pictures = rt->ownPictures_.get();
    }
    if (rt->config_.saver == nullptr) {
        rt->ownSaver_ = std::make_unique<MemorySaver>();
        rt->config_.saver = rt->ownSaver_.get();
    }
    if (rt->config_.haptics == nullptr) {
        rt->ownHaptics_ = std::make_unique<NoHaptics>();
        rt->config_.haptics = rt->ownHaptics_.get();
    }
    rt->ResetProcessWide();
    rt->store_ = rt->config_.openStore();
    rt->scene_ = rt->BuildScene(error);
    if (!rt->scene_) return nullptr;
    rt->scene_->StartAll();
    rt->Settle();
    return rt;
}

std::unique_ptr<Scene> Runtime::BuildScene(std::string* error) {
    Services services{store_.get(),    config_.screen,  config_.random,   config_.audio,
                      config_.ads,     config_.gallery, config_.pictures, config_.saver,
                      config_.haptics, &keyboardUsed_,  config_.announcer};
    auto scene = config_.layout->Build(services, config_.classes, error);
    if (scene) ApplyDeploymentSettings(*scene, config_.settings);
    if (scene && config_.sceneHook) config_.sceneHook(*scene);
    return scene;
}

void Runtime::Tick(float seconds) {
    scene_->Tick(seconds);
    Settle();
}

bool Runtime::Press(Object* control) {
    const bool pressed = scene_->Press(control);
    Settle();
    return pressed;
}

bool Runtime::Slide(Object* control, float value) {
    const bool slid = scene_->Slide(control, value);
    Settle();
    return slid;
}

bool Runtime::CompletePick(std::optional<std::string> path) {
    const bool pending = config_.gallery->Complete(std::move(path));
    Settle();
    return pending;
}

void Runtime::Settle() {
    // A start-up call may itself ask for another reload; the bound keeps a
    // screen that reloads on every start from hanging the app.
    for (int i = 0; i < 8 && !scene_->ReloadRequest().empty(); ++i) Reload();
}

void Runtime::Reload() {
    // The layout was built once at start, so every later build succeeds.
    std::string error;
    auto next = BuildScene(&error);
    if (!next) return;
    // A pick the old screen asked for would answer behaviours that are gone.
    config_.gallery->Drop();
    scene_ = std::move(next);
    scene_->StartAll();
}

void Runtime::ResetProcessWide() {
    for (const ClassInfo* c : config_.classes) {
        if (c->resetProcessWide) c->resetProcessWide();
    }
}

void Runtime::Flush() {
    if (scene_) scene_->FlushAll();
}

void Runtime::Restart() {
    // The app ends cleanly, and what it held back is written first.
    Flush();
    config_.gallery->Drop();
    scene_.reset();
    store_.reset();
    // The app that ended no longer holds the screen awake.
    if (config_.screen != nullptr) config_.screen->SetKeepAwake(false);
    ResetProcessWide();
    // A new run has seen no keyboard yet.
    keyboardUsed_ = false;
    store_ = config_.openStore();
    std::string error;
    scene_ = BuildScene(&error);
    scene_->StartAll();
    Settle();
}

}  // namespace duelboard

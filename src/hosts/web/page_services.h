#pragma once
// The browser's services as the platform's interfaces: the screen with its
// wake lock, Web Audio for the cues, localStorage for the store, and the
// gallery as a file chooser whose pictures live in IndexedDB.
#include <memory>
#include <optional>
#include <string>

#include "hosts/web/entry_store.h"
#include "platform/announcer.h"
#include "platform/components.h"
#include "platform/file_saver.h"
#include "platform/gallery.h"
#include "platform/haptics.h"
#include "platform/layout.h"
#include "platform/services.h"

namespace duelboard::web {

// The canvas in device pixels. Keep-awake takes the Screen Wake Lock; the
// page takes it again whenever it becomes visible, since browsers drop it
// when the page hides.
class PageScreen : public HeadlessScreen {
public:
    using HeadlessScreen::HeadlessScreen;
    void SetKeepAwake(bool on) override;
};

// Every clip of the layout is fetched and decoded once by the page; the
// page unlocks audio at the first touch, as browsers require.
class PageAudio : public AudioSink {
public:
    explicit PageAudio(const Layout& layout);
    void Play(const std::string& clip) override;
};

// The buzz through the Vibration API: a short tick, a longer buzz for a
// total brought to 0.
class PageHaptics : public Haptics {
public:
    void Pulse(Buzz kind) override;
};

// The page's polite live region, which screen readers read out.
class PageAnnouncer : public Announcer {
public:
    void Say(const std::string& sentence) override;
};

// localStorage through the page.
class PageStorage : public EntryStorage {
public:
    bool Available() override;
    std::optional<std::string> Get(const std::string& name) override;
    bool Set(const std::string& name, const std::string& value) override;
};

// Exports leave as a download, or through the share sheet where the browser
// offers one for files.
class PageSaver : public FileSaver {
public:
    bool Save(const std::string& name, const std::string& mimeType, const std::string& content,
              std::string* where) override;
};

// Picked pictures are kept in IndexedDB under a name of ours,
// "/gallery/<n>", which is also a (marker) file in the program's file
// system, so that a stored name is found at the next start.
// The page's answer (a kept name, or none when the user cancelled or the
// picture was refused) comes back through Runtime::CompletePick.
class PageGallery : public GalleryPicker, public PictureLoader {
public:
    void Pick(const std::string& title, const std::string& mimeFilter, int maxSize, Completion done) override;
    bool Pending() const override { return static_cast<bool>(pending_); }
    bool Complete(std::optional<std::string> path) override;
    void Drop() override { pending_ = nullptr; }
    // True when a kept picture of that name exists; it decodes in the page
    // and shows once it has (a picture that no longer decodes stays blank).
    bool Load(const std::string& path, int maxSize) override;

private:
    Completion pending_;
};

}  // namespace duelboard::web

#include "hosts/web/page_services.h"

#include <cstdlib>
#include <utility>

#include "hosts/web/page_calls.h"

namespace duelboard::web {

void PageScreen::SetKeepAwake(bool on) {
    HeadlessScreen::SetKeepAwake(on);
    WakeLock(on ? 1 : 0);
}

PageAudio::PageAudio(const Layout& layout) {
    for (const auto& [name, clip] : layout.Clips()) {
        // Clips without a file are not announced to the page.
        if (!clip.file.empty()) AudioClip(name.c_str(), clip.file.c_str());
    }
}

void PageAudio::Play(const std::string& clip) { AudioPlay(clip.c_str()); }

void PageAnnouncer::Say(const std::string& sentence) { Announce(sentence.c_str()); }

void PageHaptics::Pulse(Buzz kind) {
    // Long enough to feel through a hand on the table, short enough not to
    // drown the next change; the longer one stands out from a tick.
    constexpr int kTickMs = 20;
    constexpr int kLongMs = 400;
    Vibrate(kind == Buzz::Long ? kLongMs : kTickMs);
}

bool PageStorage::Available() { return StorageAvailable() != 0; }

std::optional<std::string> PageStorage::Get(const std::string& name) {
    char* value = StorageGet(name.c_str());
    if (value == nullptr) return std::nullopt;
    // Copied before the buffer is freed; an empty entry yields an empty string, not nullopt.
    std::string text(value);
    std::free(value);
    return text;
}

bool PageStorage::Set(const std::string& name, const std::string& value) {
    // localStorage holds text; a NUL would cut the value short.
    if (value.find('\0') != std::string::npos) return false;
    return StorageSet(name.c_str(), value.c_str()) != 0;
}

bool PageSaver::Save(const std::string& name, const std::string& mimeType, const std::string& content,
                     std::string* where) {
    // The page takes text; a NUL would cut the file short.
    if (content.find('\0') != std::string::npos || SaveFile(name.c_str(), mimeType.c_str(), content.c_str()) == 0) {
        *where = "the browser did not take the file";
        return false;
    }
    *where = name;
    return true;
}

void PageGallery::Pick(const std::string&, const std::string&, int maxSize, Completion done) {
    // A new request replaces one still pending; the page's chooser is one
    // element, opened again.
    pending_ = std::move(done);
    // Called after the completion is stored, so an answer finds it however soon it comes.
    GalleryPick(maxSize);
}

bool PageGallery::Load(const std::string& path, int maxSize) { return GalleryLoad(path.c_str(), maxSize) != 0; }

bool PageGallery::Complete(std::optional<std::string> path) {
    // Taken out before it runs, so a completion that calls Pick again keeps its new request, and a
    // second answer returns false.
    Completion done = std::move(pending_);
    pending_ = nullptr;
    if (!done) return false;
    done(std::move(path));
    return true;
}

}  // namespace duelboard::web

/*
 * Shows pictures chosen from the gallery on image objects and remembers their paths in four slots
 * of the store. ImportPicture asks the picker, shows the result and only then writes its path;
 * LoadStoredPicture later reads that path back if the slot's flag is 1. Both go through
 * ShowPicture, which sets a picture on the image only after the loader has accepted it.
 */
#include "settings/picture_slots.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/gallery.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/gallery_texts.h"

namespace duelboard {

namespace {

constexpr const char* kPickFilter = "image/*";

// Pictures are decoded at no more than the screen's width on their longer side.
int MaxPictureSize(const Behaviour& b) { return b.GetScene().GetServices().screen->Width(); }

bool ShowPicture(Behaviour& b, const std::string& path, Object* target) {
    PictureLoader* loader = b.GetScene().GetServices().pictures;
    Image* image = target != nullptr ? target->GetImage() : nullptr;
    if (loader == nullptr || image == nullptr || !loader->Load(path, MaxPictureSize(b))) return false;
    image->SetPicture(path);
    return true;
}

}  // namespace

// The array is static, so a pointer to one of its slots stays valid while a pick is pending. The
// fourth slot takes its flag from BG4FIRST but its path and placement from the BG3B keys.
const std::array<PictureSlot, 4>& PictureSlots() {
    static const std::array<PictureSlot, 4> slots = {{
        {key::BG1FIRST, key::BG1PATH, key::StartBG1X, key::StartBG1Y, key::StartBG1Z, key::StartBG1R, 0.5f},
        {key::BG2FIRST, key::BG2PATH, key::StartBG2X, key::StartBG2Y, key::StartBG2Z, key::StartBG2R, 0.5f},
        {key::BG3FIRST, key::BG3PATH, key::StartBG3X, key::StartBG3Y, key::StartBG3Z, key::StartBG3R, 0.25f},
        {key::BG4FIRST, key::BG3BPATH, key::StartBG3BX, key::StartBG3BY, key::StartBG3BZ, key::StartBG3BR, 0.75f},
    }};
    return slots;
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// When the flag is not 1, the file is gone or it fails to load, the target keeps what it shows and
// the stored path and flag stay unchanged.
void LoadStoredPicture(Behaviour& b, const PictureSlot& slot, Object* target) {
    PrefStore& store = *b.GetScene().GetServices().store;
    if (Read(store, slot.flag) != 1) return;
    const std::string path = Read(store, slot.path);
    if (!FileExists(path)) return;
    ShowPicture(b, path, target);
}

void ImportPicture(Behaviour& b, const PictureSlot& slot, Object* target, bool setFlag) {
    GalleryPicker* picker = b.GetScene().GetServices().gallery;
    if (picker == nullptr) return;
    // The picker drops this request when the screen goes away, so the
    // behaviour and its objects outlive every call of the completion.
    Behaviour* owner = &b;
    // The completion keeps this pointer and no copy, so `slot` must outlive the request.
    const PictureSlot* s = &slot;
    const std::int32_t language = Read(*b.GetScene().GetServices().store, key::Language);
    picker->Pick(GalleryText(GalleryWord::Title, language), kPickFilter, MaxPictureSize(b),
                 [owner, s, target, setFlag](std::optional<std::string> path) {
                     // Without a path, or with a picture that cannot be shown, the slot's earlier
                     // choice stays stored.
                     if (!path || !ShowPicture(*owner, *path, target)) return;
                     PrefStore& store = *owner->GetScene().GetServices().store;
                     Write(store, s->path, *path);
                     // With setFlag false the flag stays as it was, and LoadStoredPicture skips
                     // the new path unless the flag is 1.
                     if (setFlag) Write(store, s->flag, 1);
                 });
}

}  // namespace duelboard

/*
 * Restores the background from the preference store and passes picture imports on. Start first
 * places the four picture objects, then shows the stored choice, then loads the pictures. An index
 * into PictureSlots ties a slot's stored values to one object, and Place, the loads and the
 * imports must agree on it: 0 goes with BG1Can, 1 with BG2Can, 2 with BG3CanA and 3 with BG3CanB.
 * The two classes import into the same slots and differ in the last argument to ImportPicture.
 */
#include "backgrounds/background_start.h"

#include <cmath>

#include "settings/background_tint.h"
#include "settings/board_values.h"
#include "settings/picture_slots.h"
#include "settings/pref_keys.h"

namespace duelboard {

const ClassInfo& BackGroundStartCS::Info() {
    static const ClassInfo info = ClassBuilder<BackGroundStartCS>("BackGroundStartCS")
                                      .Field("BG0Can", &BackGroundStartCS::BG0Can)
                                      .Field("BG1Can", &BackGroundStartCS::BG1Can)
                                      .Field("BG2Can", &BackGroundStartCS::BG2Can)
                                      .Field("BG3Can", &BackGroundStartCS::BG3Can)
                                      .Field("BG3CanA", &BackGroundStartCS::BG3CanA)
                                      .Field("BG3CanB", &BackGroundStartCS::BG3CanB)
                                      .Field("BGD1Can", &BackGroundStartCS::BGD1Can)
                                      .Field("BGD2Can", &BackGroundStartCS::BGD2Can)
                                      .Field("BGD3Can", &BackGroundStartCS::BGD3Can)
                                      .Field("MP1LPArea", &BackGroundStartCS::MP1LPArea)
                                      .Field("MP2LPArea", &BackGroundStartCS::MP2LPArea)
                                      .Handler("HideLPA", &BackGroundStartCS::HideLPA)
                                      .Handler("LoadBG1", &BackGroundStartCS::LoadBG1)
                                      .Handler("LoadBG2", &BackGroundStartCS::LoadBG2)
                                      .Handler("LoadBG3", &BackGroundStartCS::LoadBG3)
                                      .Handler("LoadBG3B", &BackGroundStartCS::LoadBG3B)
                                      .Handler("SetBG1", &BackGroundStartCS::SetBG1)
                                      .Handler("SetBG2", &BackGroundStartCS::SetBG2)
                                      .Handler("SetBG3", &BackGroundStartCS::SetBG3)
                                      .Handler("SetBG3B", &BackGroundStartCS::SetBG3B)
                                      .Build();
    return info;
}

void BackGroundStartCS::Start() {
    Place(0, BG1Can);
    Place(1, BG2Can);
    Place(2, BG3CanA);
    Place(3, BG3CanB);
    ShowStoredBackground();
    LoadBG1();
    LoadBG2();
    LoadBG3();
    LoadBG3B();
}

// Puts one object at its slot's stored position, zoom and angle. An unusable position or zoom is
// replaced by a default that is also stored, so a later start reads that default back. The target
// must be bound, since it is used without a null check.
void BackGroundStartCS::Place(std::size_t index, Object* target) {
    const PictureSlot& slot = PictureSlots()[index];
    PrefStore& store = Store();
    const float w = static_cast<float>(ScreenInfo().Width());
    const float h = static_cast<float>(ScreenInfo().Height());
    // A damaged store may hold NaN or an infinity, which the app never
    // writes: such a position counts as never placed, such a zoom as unset,
    // such an angle as no turn, so nothing spreads into the placement.
    const float x = Read(store, slot.x), y = Read(store, slot.y);
    // Only (0, 0) stands for never placed; a picture at (0, 300) keeps its place.
    const bool placed = std::isfinite(x) && std::isfinite(y) && (x != 0 || y != 0);
    if (placed) {
        target->SetPosition({x, y});
    } else {
        // At a screen width of 1000 and a defaultX of 0.25 this gives x = 250, at half the
        // screen's height.
        target->SetPosition({w * slot.defaultX, h * 0.5f});
        // The position is read back from the object, so the store gets what the object reports
        // rather than the computed numbers.
        const Vec2 at = target->Position();
        Write(store, slot.x, at.x);
        Write(store, slot.y, at.y);
    }
    const float z = Read(store, slot.z);
    // NaN compares false with 0.04, so it needs a test of its own; a stored 0 or a negative zoom
    // also becomes 1.
    if (!std::isfinite(z) || z < 0.04f) {
        target->SetScale({1, 1, 1});
        Write(store, slot.z, 1.0f);
    } else {
        target->SetScale({z, z, 1});
    }
    // The angle is only read here; unlike position and zoom, a replaced value is not stored.
    target->Rotate(FiniteOr(Read(store, slot.angle), 0.0f));
}

void BackGroundStartCS::ShowStoredBackground() {
    const std::int32_t id = Read(Store(), key::BGID);
    // An id outside 1 to 9 leaves the tint, bgno and the shown objects as they are; the check also
    // keeps the index into shows in range.
    if (id < 1 || id > 9) return;
    HideLPA();
    BoardValues::bgno = id;
    // The index is the id. Id 1 has no object but still sets bgno, 5 is the one BG1Change
    // animates, and 8 and 9 share BG3Can.
    Object* const shows[] = {nullptr, nullptr, BGD1Can, BGD2Can, BGD3Can, BG0Can, BG1Can, BG2Can, BG3Can, BG3Can};
    if (Object* o = shows[id]) o->SetActive(true);
}

void BackGroundStartCS::HideLPA() { SetPlayerAreaTint(MP1LPArea, MP2LPArea, false); }

void BackGroundStartCS::LoadBG1() { LoadStoredPicture(*this, PictureSlots()[0], BG1Can); }
void BackGroundStartCS::LoadBG2() { LoadStoredPicture(*this, PictureSlots()[1], BG2Can); }
void BackGroundStartCS::LoadBG3() { LoadStoredPicture(*this, PictureSlots()[2], BG3CanA); }
void BackGroundStartCS::LoadBG3B() { LoadStoredPicture(*this, PictureSlots()[3], BG3CanB); }

void BackGroundStartCS::SetBG1() { ImportPicture(*this, PictureSlots()[0], BG1Can, false); }
void BackGroundStartCS::SetBG2() { ImportPicture(*this, PictureSlots()[1], BG2Can, false); }
void BackGroundStartCS::SetBG3() { ImportPicture(*this, PictureSlots()[2], BG3CanA, false); }
void BackGroundStartCS::SetBG3B() { ImportPicture(*this, PictureSlots()[3], BG3CanB, false); }

const ClassInfo& BackGroundCS::Info() {
    static const ClassInfo info = ClassBuilder<BackGroundCS>("BackGroundCS")
                                      .Field("BG0", &BackGroundCS::BG0)
                                      .Field("BG1", &BackGroundCS::BG1)
                                      .Field("BG2", &BackGroundCS::BG2)
                                      .Field("BG3", &BackGroundCS::BG3)
                                      .Field("BG3B", &BackGroundCS::BG3B)
                                      .Handler("SetBG1", &BackGroundCS::SetBG1)
                                      .Handler("SetBG2", &BackGroundCS::SetBG2)
                                      .Handler("SetBG3", &BackGroundCS::SetBG3)
                                      .Handler("SetBG3B", &BackGroundCS::SetBG3B)
                                      .Build();
    return info;
}

// These pass true so that the picture is also loaded at later starts, which the same-named methods
// of BackGroundStartCS do not ask for.
void BackGroundCS::SetBG1() { ImportPicture(*this, PictureSlots()[0], BG1, true); }
void BackGroundCS::SetBG2() { ImportPicture(*this, PictureSlots()[1], BG2, true); }
void BackGroundCS::SetBG3() { ImportPicture(*this, PictureSlots()[2], BG3, true); }
void BackGroundCS::SetBG3B() { ImportPicture(*this, PictureSlots()[3], BG3B, true); }

}  // namespace duelboard

// Placing the icon background and the picture slots: zoom in steps, quarter
// turns, moves along the picture's own axes and the reset. Every change to a
// picture slot is written at once; the icon background's is not stored.
#include "menu/menu.h"
#include "settings/picture_slots.h"

namespace duelboard {

namespace {

// The chosen id decides what a button acts on: PlacementTarget gives the object and
// PictureSlotIndex the stored keys, with -1 for ids that have none. Handlers change the object
// first and then write its new state to the store. The arrow group is turned with the picture,
// since moves follow the picture's own axes. With a built-in background no picture changes and the
// button just plays its click.
constexpr float kZoomStep = 0.1f;
// Checked before the step, so the scale can end below it: 0.2 still shrinks to 0.1, and there it
// stops.
constexpr float kZoomFloor = 0.15f;
constexpr float kTurnStep = 90.0f;
constexpr float kMoveStep = 40.0f;
constexpr std::int32_t kIconId = 5;

}  // namespace

int MenuCS::PictureSlotIndex() const { return bgno >= 6 && bgno <= 9 ? bgno - 6 : -1; }

Object* MenuCS::PlacementTarget() const {
    switch (bgno) {
        case 5: return BG0Can;
        case 6: return BG1Can;
        case 7: return BG2Can;
        case 8: return BG3CanA;
        case 9: return BG3CanB;
        default: return nullptr;
    }
}

float* MenuCS::ZoomField() {
    float* const fields[] = {&BG1Z, &BG2Z, &BG3Z, &BG3BZ};
    const int slot = PictureSlotIndex();
    return slot >= 0 ? fields[slot] : nullptr;
}

void MenuCS::Zoom(float step) {
    Object* target = PlacementTarget();
    if (target == nullptr) return;
    const Vec3 s = target->Scale();
    // Growing is never refused. The negated test also refuses to shrink a scale that is not a
    // number.
    if (step < 0 && !(s.x > kZoomFloor)) return;
    if (bgno == kIconId) {
        target->SetScale({s.x + step, s.y + step, 1});
        return;
    }
    // Ids without a slot have left by now, so ZoomField cannot be null and the slot index is 0 to
    // 3.
    const float z = s.x + step;
    *ZoomField() = z;
    target->SetScale({z, z, 1});
    Write(Store(), PictureSlots()[static_cast<std::size_t>(PictureSlotIndex())].z, z);
}

void MenuCS::MBZoomInB() {
    Zoom(kZoomStep);
    Audioc();
}

void MenuCS::MBZoomOutB() {
    Zoom(-kZoomStep);
    Audioc();
}

void MenuCS::MBRotateB() {
    // The icon background never turns.
    if (const int slot = PictureSlotIndex(); slot >= 0) {
        Object* target = PlacementTarget();
        target->Rotate(kTurnStep);
        Write(Store(), PictureSlots()[static_cast<std::size_t>(slot)].angle, target->Angle());
    }
    MBArrowRotate();
    Audioc();
}

void MenuCS::Move(float dx, float dy) {
    if (Object* target = PlacementTarget()) {
        target->Translate({dx, dy});
        if (const int slot = PictureSlotIndex(); slot >= 0) {
            const PictureSlot& keys = PictureSlots()[static_cast<std::size_t>(slot)];
            // Read back because a turned picture moves along its own axes: after a quarter turn a
            // sideways step of 40 changes y, so both coordinates are written.
            const Vec2 at = target->Position();
            Write(Store(), keys.x, at.x);
            Write(Store(), keys.y, at.y);
        }
    }
    Audioc();
}

void MenuCS::MBXPB() { Move(kMoveStep, 0); }
void MenuCS::MBXMB() { Move(-kMoveStep, 0); }
void MenuCS::MBYPB() { Move(0, kMoveStep); }
void MenuCS::MBYMB() { Move(0, -kMoveStep); }

void MenuCS::MBResetB() {
    const float w = static_cast<float>(ScreenInfo().Width());
    const float h = static_cast<float>(ScreenInfo().Height());
    if (Object* target = PlacementTarget()) {
        const int slot = PictureSlotIndex();
        if (slot < 0) {
            target->SetPosition({w * 0.5f, h * 0.5f});
            target->SetScale({1, 1, 1});
            target->SetAngle(0);
        } else {
            const PictureSlot& keys = PictureSlots()[static_cast<std::size_t>(slot)];
            // A slot goes back to its own share of the width: on a screen 1000 wide, a defaultX of
            // 0.25 would give x 250.
            target->SetPosition({w * keys.defaultX, h * 0.5f});
            const Vec2 at = target->Position();
            Write(Store(), keys.x, at.x);
            Write(Store(), keys.y, at.y);
            target->SetScale({1, 1, 1});
            Write(Store(), keys.z, 1.0f);
            target->SetAngle(0);
            Write(Store(), keys.angle, target->Angle());
        }
    }
    MBArrowRotate();
    Audioc();
}

void MenuCS::MBArrowRotate() {
    // The icon background counts as no target here, so the arrows stand at 0 for it.
    Object* target = PictureSlotIndex() >= 0 ? PlacementTarget() : nullptr;
    BGBArrowGroup->SetAngle(target != nullptr ? target->Angle() : 0.0f);
}

}  // namespace duelboard

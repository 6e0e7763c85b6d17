/*
 * Colours the two player areas through their images, at alpha 30 of 255 when on and 0 when off.
 */
#include "settings/background_tint.h"

#include "platform/services.h"

namespace duelboard {

void SetPlayerAreaTint(Image* p1Area, Image* p2Area, bool on) {
    const int alpha = on ? 30 : 0;
    if (p1Area != nullptr) p1Area->SetColor(Rgba8(70, 70, 255, alpha));
    if (p2Area != nullptr) p2Area->SetColor(Rgba8(255, 70, 70, alpha));
}

// A null area is skipped and the other one still tinted.
void SetPlayerAreaTint(Object* p1Area, Object* p2Area, bool on) {
    SetPlayerAreaTint(p1Area != nullptr ? p1Area->GetImage() : nullptr,
                      p2Area != nullptr ? p2Area->GetImage() : nullptr, on);
}

}  // namespace duelboard

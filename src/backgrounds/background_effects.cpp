/*
 * Animates two backgrounds from the frame tick. Each Update first checks a press counter kept in
 * BoardValues, which nothing here raises, and returns while its extra is off. Otherwise it
 * advances by the elapsed time and sets the image's colour or offset.
 */
#include "backgrounds/background_effects.h"

#include <cmath>

#include "platform/services.h"
#include "settings/board_values.h"

namespace duelboard {

const ClassInfo& BG1Change::Info() {
    static const ClassInfo info = ClassBuilder<BG1Change>("BG1Change")
                                      .Field("BG0Canc", &BG1Change::BG0Canc)
                                      .Field("bg1c", &BG1Change::bg1c)
                                      .Field("bg1s", &BG1Change::bg1s)
                                      .Static("clickbg1s", &BoardValues::clickbg1s)
                                      .ResetProcessWide([] { clickbg1s = 0; })
                                      .Build();
    return info;
}

void BG1Change::Start() { bg1s = 1; }

void BG1Change::Update(float elapsed) {
    if (clickbg1s <= 4 || BoardValues::bgno != 5) return;
    // The hue gains 0.1 a second and is tested before the addition, so it may pass 1 by one
    // frame's step before it returns to 0.
    if (bg1c <= 1) {
        bg1c += elapsed * 0.1f;
    } else {
        bg1c = 0;
        // Saturation falls by 0.04 a sweep from 1 to about 0.4, then starts again at full colour.
        bg1s = bg1s > 0.4f ? bg1s - 0.04f : 1.0f;
    }
    if (BG0Canc != nullptr) BG0Canc->SetColor(HsvToRgb(bg1c, bg1s, 1));
}

const ClassInfo& ScrollBG::Info() {
    static const ClassInfo info = ClassBuilder<ScrollBG>("ScrollBG")
                                      .Field("SS", &ScrollBG::SS)
                                      .Static("clickc", &BoardValues::clickc)
                                      .ResetProcessWide([] { clickc = 0; })
                                      .Build();
    return info;
}

void ScrollBG::Start() {
    if (SS != nullptr) SS->SetOffset({0, 0});
}

void ScrollBG::Update(float elapsed) {
    if (clickc < 5 || SS == nullptr) return;
    Vec2 offset = SS->Offset();
    // Five presses move 0.05 picture heights a second, one full picture in 20 seconds.
    offset.y += elapsed * 0.01f * static_cast<float>(clickc);
    // The picture repeats vertically, so whole picture heights show nothing;
    // dropping them keeps the offset small enough that a board left open for
    // days still scrolls smoothly instead of in ever coarser float steps.
    if (std::isfinite(offset.y) && offset.y >= 1.0f) offset.y -= std::floor(offset.y);
    SS->SetOffset(offset);
}

}  // namespace duelboard

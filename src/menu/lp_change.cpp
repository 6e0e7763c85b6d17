/*
 * Recolours a player's life-point label on every update while its press count, or the shared one,
 * has passed four. Update hands each cycling label to Step with that player's hue and saturation,
 * which belong to the instance, and an alpha that is static like the counts. A label that stops
 * cycling keeps its last colour.
 */
#include "menu/lp_change.h"

namespace duelboard {

std::int32_t LPChange::clicklp1 = 0;
std::int32_t LPChange::clicklp2 = 0;
std::int32_t LPChange::clicklp3 = 0;
float LPChange::lp1a = 0;
float LPChange::lp2a = 0;

const ClassInfo& LPChange::Info() {
    static const ClassInfo info = ClassBuilder<LPChange>("LPChange")
                                      .Field("LP1", &LPChange::LP1)
                                      .Field("LP2", &LPChange::LP2)
                                      .Field("lp1c", &LPChange::lp1c)
                                      .Field("lp1s", &LPChange::lp1s)
                                      .Field("lp2c", &LPChange::lp2c)
                                      .Field("lp2s", &LPChange::lp2s)
                                      .Static("clicklp1", &LPChange::clicklp1)
                                      .Static("clicklp2", &LPChange::clicklp2)
                                      .Static("clicklp3", &LPChange::clicklp3)
                                      .Static("lp1a", &LPChange::lp1a)
                                      .Static("lp2a", &LPChange::lp2a)
                                      .ResetProcessWide([] {
                                          clicklp1 = clicklp2 = clicklp3 = 0;
                                          lp1a = lp2a = 0;
                                      })
                                      .Build();
    return info;
}

// The two hues start apart, so displays cycling together differ in colour. The press counts are
// left alone, so cycling can carry on in a new instance.
void LPChange::Start() {
    lp1c = 0.62f;
    lp1s = 1;
    lp2c = 0.99f;
    lp2s = 1;
    lp1a = 0.78f;
    lp2a = 0.78f;
}

void LPChange::Update(float elapsed) {
    if (Cycling(clicklp1)) Step(LP1, &lp1c, &lp1s, lp1a, elapsed);
    if (Cycling(clicklp2)) Step(LP2, &lp2c, &lp2s, lp2a, elapsed);
}

void LPChange::Step(Label* display, float* hue, float* saturation, float alpha, float elapsed) {
    // At 60 updates a second the hue grows by about 0.0017 each time. It may end just above 1 for
    // one update; the next call restarts it at 0.
    if (*hue <= 1) {
        *hue += elapsed * 0.1f;
    } else {
        // One round done: start the circle again a little paler, and from
        // full colour once the palest level has had its round.
        *hue = 0;
        *saturation = *saturation > 0.4f ? *saturation - 0.04f : 1.0f;
    }
    Rgba c = HsvToRgb(*hue, *saturation, 1);
    c.a = alpha;
    display->SetColor(c);
}

}  // namespace duelboard

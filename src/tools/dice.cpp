/*
 * Draws a random face for three dice, plays their animations and writes out the result of those in
 * play. DiceResultbool ties the parts together: DiceRoll clears it, an animation event reaching
 * DiceAnimation sets it again, and while it is false the roll, add and minus handlers return at
 * once. Update watches that flag frame by frame and has the result written when it comes back. A
 * change of the number of dice goes through Diceupdate, which also forgets the last roll.
 */
#include "tools/dice.h"

#include <vector>

#include "platform/services.h"

namespace duelboard {

namespace {
// Animator parameters: DiceRoll sets both, and DiceBoolRollingOff clears the rolling one. A name
// that differs from the animation's own would leave the die without its roll or face.
constexpr const char* kRolling = "BoolDiceRolling";
constexpr const char* kResult = "DiceResult";

// A die and its background come and go together.
void ShowDie(Object* die, Object* background, bool on) {
    die->SetActive(on);
    background->SetActive(on);
}

// A die the layout gave no image keeps no picture rather than failing.
void ShowPicture(Object* die, const std::string& picture) {
    if (Image* im = die->GetImage()) im->SetPicture(picture);
}
}  // namespace

// Built on the first call and shared afterwards. rolled_ and wasReady_ are not registered, so they
// are reachable only from this class and start from their initialisers.
const ClassInfo& Dice::Info() {
    static const ClassInfo info = ClassBuilder<Dice>("Dice")
                                      .Field("dice1anim", &Dice::dice1anim)
                                      .Field("dice2anim", &Dice::dice2anim)
                                      .Field("dice3anim", &Dice::dice3anim)
                                      .Field("DiceS7", &Dice::DiceS7)
                                      .Field("DiceValue1", &Dice::DiceValue1)
                                      .Field("DiceValue2", &Dice::DiceValue2)
                                      .Field("DiceValue3", &Dice::DiceValue3)
                                      .Field("DiceQty", &Dice::DiceQty)
                                      .Field("Dice1", &Dice::Dice1)
                                      .Field("Dice2", &Dice::Dice2)
                                      .Field("Dice3", &Dice::Dice3)
                                      .Field("Dice1BG", &Dice::Dice1BG)
                                      .Field("Dice2BG", &Dice::Dice2BG)
                                      .Field("Dice3BG", &Dice::Dice3BG)
                                      .Field("DiceRB", &Dice::DiceRB)
                                      .Field("DiceAB", &Dice::DiceAB)
                                      .Field("DiceMB", &Dice::DiceMB)
                                      .Field("DiceRollB1", &Dice::DiceRollB1)
                                      .Field("DiceRollB2", &Dice::DiceRollB2)
                                      .Field("DiceResultbool", &Dice::DiceResultbool)
                                      .Field("DiceResultText", &Dice::DiceResultText)
                                      .Handler("DiceRoll", &Dice::DiceRoll)
                                      .Handler("DiceAdd", &Dice::DiceAdd)
                                      .Handler("DiceMinus", &Dice::DiceMinus)
                                      .Handler("Diceupdate", &Dice::Diceupdate)
                                      .Build();
    return info;
}

void Dice::Start() {
    DiceQty = 1;
    Diceupdate();
}

void Dice::Update(float) {
    for (Object* control : {DiceAB, DiceMB, DiceRB, DiceRollB1, DiceRollB2}) control->SetActive(DiceResultbool);
    // Only the change from false to true counts, so the text is written and announced one time per
    // roll although several dice may each set the flag. Without rolled_, a roll during which
    // Diceupdate ran would still write its result.
    if (DiceResultbool && !wasReady_ && rolled_) ShowResult();
    wasReady_ = DiceResultbool;
}

void Dice::ShowResult() {
    // Die 1 lies in the middle, dice 2 and 3 to its left and right; a value
    // 0 to 5 shows the face one higher.
    const std::int32_t faces[] = {DiceValue1 + 1, DiceValue2 + 1, DiceValue3 + 1};
    // Indices into faces in screen order. With three dice and values 4, 0 and 2 the faces are 5, 1
    // and 3, the order is 1, 0, 2, and the text becomes "1 + 5 + 3 = 9". A single die shows its
    // figure alone, without a sum.
    std::vector<int> shown;
    if (DiceQty == 1) shown = {0};
    if (DiceQty == 2) shown = {1, 2};
    if (DiceQty == 3) shown = {1, 0, 2};
    std::string text;
    std::int64_t sum = 0;
    for (int die : shown) {
        if (!text.empty()) text += " + ";
        text += IntText(faces[die]);
        sum += faces[die];
    }
    if (shown.size() > 1) text += " = " + IntText(sum);
    DiceResultText->SetText(text);
    Announce(text);
}

void Dice::DiceRoll() {
    if (!DiceResultbool) return;
    DiceResultbool = false;
    rolled_ = true;
    DiceResultText->SetText("");
    // All three dice are drawn whatever DiceQty is; ShowResult leaves out the ones not in play.
    // The upper bound is exclusive, giving 0 to 5.
    DiceValue1 = Rng().Range(0, 6);
    DiceValue2 = Rng().Range(0, 6);
    DiceValue3 = Rng().Range(0, 6);
    dice1anim->SetInteger(kResult, DiceValue1);
    dice2anim->SetInteger(kResult, DiceValue2);
    dice3anim->SetInteger(kResult, DiceValue3);
    // The faces are handed over before the rolling starts, so no animation begins with the face of
    // the previous roll.
    for (Animator* die : {dice1anim, dice2anim, dice3anim}) die->SetBool(kRolling, true);
}

// Stops at three dice, and DiceMinus at one. Both refuse during a roll, since Diceupdate would
// discard its result.
void Dice::DiceAdd() {
    if (DiceQty > 2 || !DiceResultbool) return;
    DiceQty += 1;
    Diceupdate();
}

void Dice::DiceMinus() {
    if (DiceQty < 2 || !DiceResultbool) return;
    DiceQty -= 1;
    Diceupdate();
}

// Brings pictures and text in line with DiceQty and drops the previous roll. It is also a handler
// of its own, so it can run without a change of the count.
void Dice::Diceupdate() {
    rolled_ = false;
    DiceResultText->SetText("");
    if (DiceQty == 1) {
        ShowDie(Dice1, Dice1BG, true);
        ShowDie(Dice2, Dice2BG, false);
        ShowDie(Dice3, Dice3BG, false);
        ShowPicture(Dice1, DiceS7);
    } else if (DiceQty == 2) {
        ShowDie(Dice1, Dice1BG, false);
        ShowDie(Dice2, Dice2BG, true);
        ShowDie(Dice3, Dice3BG, true);
        ShowPicture(Dice2, DiceS7);
        ShowPicture(Dice3, DiceS7);
    } else {
        // Any count other than 1 or 2 ends up here and is stored as 3, which keeps ShowResult
        // within the counts it can lay out.
        DiceQty = 3;
        ShowDie(Dice1, Dice1BG, true);
        ShowDie(Dice2, Dice2BG, true);
        ShowDie(Dice3, Dice3BG, true);
        for (Object* die : {Dice1, Dice2, Dice3}) ShowPicture(die, DiceS7);
    }
}

const ClassInfo& DiceAnimation::Info() {
    static const ClassInfo info = ClassBuilder<DiceAnimation>("DiceAnimation")
                                      .Field("DiceCS", &DiceAnimation::DiceCS)
                                      .Field("diceanim", &DiceAnimation::diceanim)
                                      .Handler("DiceBoolRollingOff", &DiceAnimation::DiceBoolRollingOff)
                                      .Handler("DiceBoolResultOn", &DiceAnimation::DiceBoolResultOn)
                                      .Build();
    return info;
}

void DiceAnimation::DiceBoolRollingOff() { diceanim->SetBool(kRolling, false); }
// Hands the controls back; the result itself is written by the next Dice::Update.
void DiceAnimation::DiceBoolResultOn() { DiceCS->DiceResultbool = true; }

}  // namespace duelboard

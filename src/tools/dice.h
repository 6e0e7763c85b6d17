#pragma once
// The dice screen: one to three six-sided dice rolled at once. Each die's
// roll is its animation; the screen draws the results, hands each die its
// face, and offers its controls again once an animation says it is done.
#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace duelboard {

class Dice : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Dice";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    void DiceRoll();
    void DiceAdd();
    void DiceMinus();
    void Diceupdate();

    Animator* dice1anim = nullptr;
    Animator* dice2anim = nullptr;
    Animator* dice3anim = nullptr;
    std::string DiceS7;  // a picture of the layout
    std::int32_t DiceValue1 = 0;
    std::int32_t DiceValue2 = 0;
    std::int32_t DiceValue3 = 0;
    std::int32_t DiceQty = 0;
    Object* Dice1 = nullptr;
    Object* Dice2 = nullptr;
    Object* Dice3 = nullptr;
    Object* Dice1BG = nullptr;
    Object* Dice2BG = nullptr;
    Object* Dice3BG = nullptr;
    Object* DiceRB = nullptr;
    Object* DiceAB = nullptr;
    Object* DiceMB = nullptr;
    Object* DiceRollB1 = nullptr;
    Object* DiceRollB2 = nullptr;
    bool DiceResultbool = true;
    // The roll's result in figures, left to right, with the sum.
    Label* DiceResultText = nullptr;

private:
    void ShowResult();
    bool rolled_ = false;  // a roll has landed since the dice last changed
    bool wasReady_ = true;
};

// Sits on each die and receives the events of its animation.
class DiceAnimation : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DiceAnimation";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void DiceBoolRollingOff();
    void DiceBoolResultOn();

    Dice* DiceCS = nullptr;
    Animator* diceanim = nullptr;
};

}  // namespace duelboard

#pragma once
// The coin screen: one to three coins tossed at once, each landing heads or
// tails with equal chance. The toss itself is each coin's animation; the
// screen draws the results, sets the switches and offers its controls again
// once the animations say the result is showing.
#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace duelboard {

class Coin : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Coin";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    void CoinToss();
    void CoinAdd();
    void CoinMinus();
    void Coinupdate();
    void CoinAnimTossOff();

    // No toss running, and a coin that can be seen shows its result (coin 1,
    // or coin 2 when coin 1 is hidden in the two-coin layout).
    bool Ready() const;

    Animator* coin1anim = nullptr;
    Animator* coin2anim = nullptr;
    Animator* coin3anim = nullptr;
    std::string CoinS1;  // a picture of the layout
    std::int32_t CoinValue1 = 0;
    std::int32_t CoinValue2 = 0;
    std::int32_t CoinValue3 = 0;
    std::int32_t CoinQty = 0;
    Object* Coin1 = nullptr;
    Object* Coin2 = nullptr;
    Object* Coin3 = nullptr;
    Object* CoinAB = nullptr;
    Object* CoinMB = nullptr;
    Object* CoinRB = nullptr;
    Object* CoinT1 = nullptr;
    Object* CoinT2 = nullptr;
    bool CoinResultBool = true;
    // The toss's result in words, left to right.
    Label* CoinResultText = nullptr;

private:
    void ShowResult();
    bool tossed_ = false;  // a toss has landed since the coins last changed
    bool wasReady_ = true;
};

// Sits on each coin and receives the events of its animation.
class CoinAnimation : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CoinAnimation";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void CoinAnimTossOff();
    void CoinAnimResultTrue();
    void CoinAnimResultFalse();
    void CoinResultOn();

    Animator* coinanim = nullptr;
    Coin* CoinCS = nullptr;
};

}  // namespace duelboard

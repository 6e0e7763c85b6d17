/*
 * Runs a toss of one to three coins from the button press to the words of the result. CoinToss
 * draws the values and starts the animators; the events of the animation come back through
 * CoinAnimation, which raises the result flag on its animator and CoinResultBool on the Coin it
 * points to. Update polls Ready, and on the change from not ready to ready it writes and announces
 * the result. Ready also guards tossing and changing the number of coins, so neither button acts
 * in mid-toss.
 */
#include "tools/coin.h"

#include <vector>

#include "platform/services.h"
#include "settings/pref_keys.h"
#include "settings/tool_texts.h"

namespace duelboard {

namespace {
// Parameter names on the coins' animators, shared by both classes below: Launch sets all four, and
// the animation's events later change kToss and kResult.
constexpr const char* kToss = "BoolCoinToss";
constexpr const char* kHead = "BoolCoinHead";
constexpr const char* kTail = "BoolCoinTail";
constexpr const char* kResult = "BoolCoinResult";

// A coin the layout gave no image keeps no picture rather than failing.
void ShowPicture(Object* coin, const std::string& picture) {
    if (Image* im = coin->GetImage()) im->SetPicture(picture);
}

// Draws sit in {bound, bound + 1}: the lower one is heads.
void Launch(Animator* coin, std::int32_t value, std::int32_t bound) {
    coin->SetBool(kToss, true);
    // Exactly one of the two is set. For coin 2 the bound is 4: a draw of 4 gives heads, a draw of
    // 5 gives tails.
    coin->SetBool(kHead, value <= bound);
    coin->SetBool(kTail, value > bound);
    // Lowered from the last toss, or Ready could take the old result for the new one as soon as
    // CoinResultBool returned.
    coin->SetBool(kResult, false);
}
}  // namespace

const ClassInfo& Coin::Info() {
    static const ClassInfo info = ClassBuilder<Coin>("Coin")
                                      .Field("coin1anim", &Coin::coin1anim)
                                      .Field("coin2anim", &Coin::coin2anim)
                                      .Field("coin3anim", &Coin::coin3anim)
                                      .Field("CoinS1", &Coin::CoinS1)
                                      .Field("CoinValue1", &Coin::CoinValue1)
                                      .Field("CoinValue2", &Coin::CoinValue2)
                                      .Field("CoinValue3", &Coin::CoinValue3)
                                      .Field("CoinQty", &Coin::CoinQty)
                                      .Field("Coin1", &Coin::Coin1)
                                      .Field("Coin2", &Coin::Coin2)
                                      .Field("Coin3", &Coin::Coin3)
                                      .Field("CoinAB", &Coin::CoinAB)
                                      .Field("CoinMB", &Coin::CoinMB)
                                      .Field("CoinRB", &Coin::CoinRB)
                                      .Field("CoinT1", &Coin::CoinT1)
                                      .Field("CoinT2", &Coin::CoinT2)
                                      .Field("CoinResultBool", &Coin::CoinResultBool)
                                      .Field("CoinResultText", &Coin::CoinResultText)
                                      .Handler("CoinToss", &Coin::CoinToss)
                                      .Handler("CoinAdd", &Coin::CoinAdd)
                                      .Handler("CoinMinus", &Coin::CoinMinus)
                                      .Handler("Coinupdate", &Coin::Coinupdate)
                                      .Handler("CoinAnimTossOff", &Coin::CoinAnimTossOff)
                                      .Build();
    return info;
}

void Coin::Start() {
    CoinQty = 1;
    Coinupdate();
}

bool Coin::Ready() const { return CoinResultBool && (coin1anim->GetBool(kResult) || coin2anim->GetBool(kResult)); }

void Coin::Update(float) {
    const bool ready = Ready();
    for (Object* control : {CoinAB, CoinMB, CoinRB, CoinT1, CoinT2}) control->SetActive(ready);
    // The words come when the coins have landed, once per toss.
    if (ready && !wasReady_ && tossed_) ShowResult();
    wasReady_ = ready;
}

void Coin::ShowResult() {
    // Coin 1 lies in the middle, coins 2 and 3 to its left and right.
    const bool heads[] = {CoinValue1 <= 1, CoinValue2 <= 4, CoinValue3 <= 7};
    // Indices into heads, from left to right. With three coins and draws of 2, 4 and 8, coin 1 is
    // tails, coin 2 heads and coin 3 tails, so the order 2, 1, 3 reads Heads, Tails, Tails in
    // English. A quantity outside 1 to 3 leaves the list and the text empty.
    std::vector<int> shown;
    if (CoinQty == 1) shown = {0};
    if (CoinQty == 2) shown = {1, 2};
    if (CoinQty == 3) shown = {1, 0, 2};
    const std::int32_t language = Read(Store(), key::Language);
    std::string words;
    for (int coin : shown) {
        if (!words.empty()) words += " \xC2\xB7 ";  // ·
        words += CoinSideName(heads[coin], language);
    }
    CoinResultText->SetText(words);
    Announce(words);
}

void Coin::CoinToss() {
    if (!Ready()) return;
    CoinResultBool = false;
    // Set at the launch, so that Update speaks when the coins land but stays silent when the
    // screen becomes ready without a toss.
    tossed_ = true;
    CoinResultText->SetText("");
    // The upper end is exclusive, which gives each coin two equally likely values in a range of
    // its own. All three coins are drawn and launched whatever CoinQty is; ShowResult names just
    // the ones in view.
    CoinValue1 = Rng().Range(1, 3);
    CoinValue2 = Rng().Range(4, 6);
    CoinValue3 = Rng().Range(7, 9);
    Launch(coin1anim, CoinValue1, 1);
    Launch(coin2anim, CoinValue2, 4);
    Launch(coin3anim, CoinValue3, 7);
}

void Coin::CoinAdd() {
    // Together with the test in CoinMinus this keeps CoinQty within 1 to 3, the cases Coinupdate
    // lays out.
    if (CoinQty > 2 || !Ready()) return;
    CoinQty += 1;
    Coinupdate();
}

void Coin::CoinMinus() {
    if (CoinQty < 2 || !Ready()) return;
    CoinQty -= 1;
    Coinupdate();
}

void Coin::Coinupdate() {
    // The old words belong to the former set of coins, so they go, and Update must not bring them
    // back before a new toss.
    tossed_ = false;
    CoinResultText->SetText("");
    switch (CoinQty) {
        case 1:
            Coin1->SetActive(true);
            Coin2->SetActive(false);
            Coin3->SetActive(false);
            ShowPicture(Coin1, CoinS1);
            break;
        case 2:
            Coin1->SetActive(false);
            Coin2->SetActive(true);
            Coin3->SetActive(true);
            ShowPicture(Coin2, CoinS1);
            ShowPicture(Coin3, CoinS1);
            break;
        case 3:
            for (Object* c : {Coin1, Coin2, Coin3}) {
                c->SetActive(true);
                ShowPicture(c, CoinS1);
            }
            break;
        default: break;
    }
}

void Coin::CoinAnimTossOff() { coin1anim->SetBool(kToss, false); }

const ClassInfo& CoinAnimation::Info() {
    static const ClassInfo info = ClassBuilder<CoinAnimation>("CoinAnimation")
                                      .Field("coinanim", &CoinAnimation::coinanim)
                                      .Field("CoinCS", &CoinAnimation::CoinCS)
                                      .Handler("CoinAnimTossOff", &CoinAnimation::CoinAnimTossOff)
                                      .Handler("CoinAnimResultTrue", &CoinAnimation::CoinAnimResultTrue)
                                      .Handler("CoinAnimResultFalse", &CoinAnimation::CoinAnimResultFalse)
                                      .Handler("CoinResultOn", &CoinAnimation::CoinResultOn)
                                      .Build();
    return info;
}

void CoinAnimation::CoinAnimTossOff() { coinanim->SetBool(kToss, false); }
void CoinAnimation::CoinAnimResultTrue() { coinanim->SetBool(kResult, true); }
void CoinAnimation::CoinAnimResultFalse() { coinanim->SetBool(kResult, false); }
// One flag serves all the coins, so the first to send this event raises it for the whole toss;
// Ready still waits for kResult on coin 1 or coin 2.
void CoinAnimation::CoinResultOn() { CoinCS->CoinResultBool = true; }

}  // namespace duelboard

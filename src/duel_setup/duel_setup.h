#pragma once
// The players' names and the duel's starting life points: tapping a name on
// the board opens the name entry, which the keyboard (the window's, or the
// page's text field in a browser) types into; the menu's start panel picks
// 8000, 4000 or a typed amount. Both are settings keys ("P1Name", "P2Name",
// "StartLP"); the board's labels follow them and the language.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace duelboard {

class DuelSetupCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DuelSetupCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    // The name entry.
    void P1NameB();
    void P2NameB();
    // Sets the text being typed (the keyboard hands over the whole text); a
    // text that is no valid name leaves the entry as it was and says so.
    void NameTypeB(Label* text);
    void NameBackB();
    void NameOkB();
    void NameCancelB();
    void NameDefaultB();

    // The start panel.
    void StartLPSetB(std::int32_t amount);
    void StartDigitB(Label* digit);
    void StartClearB();
    void StartTypedB();

    // Every label that names player 1 or player 2.
    std::vector<Label*> P1NameTexts;
    std::vector<Label*> P2NameTexts;
    Object* NameCan = nullptr;
    Label* NameEditText = nullptr;
    Label* NameHintText = nullptr;
    // The entry's own captions: title, OK, Default, Cancel.
    std::vector<Label*> NameCaptions;
    Label* StartLPText = nullptr;
    // The reset panel's question, which names the value a reset goes back to.
    Label* ResetQuestionText = nullptr;
    Label* StartTypedText = nullptr;
    // The menu's captions: the start panel's title, typed hint and Set, and
    // the entries of the start panel and the history.
    std::vector<Label*> StartCaptions;
    Sound* AudioClick = nullptr;
    // The player whose name is being typed: 0 while the entry is closed.
    std::int32_t nameq = 0;

private:
    void OpenName(int player);
    void CloseName();
    // Names, captions and the start value as the settings and language say.
    void Refresh();
    void Click();
    std::int32_t language_ = -1;
    std::string names_[2];
};

}  // namespace duelboard

#pragma once
// The interface language: five switches that put one language's texts on
// the 98 table labels and its font on those and 23 further labels, and the
// start-up call that brings back the stored choice.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace duelboard {

class LanguageChange : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LanguageChange";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;

    void LanguageENUpdate();
    void LanguageEN2Update();
    void LanguageCTUpdate();
    void LanguageCSUpdate();
    void LanguageJPUpdate();
    void OffPhase();

    std::vector<Label*> MainText;
    std::vector<Label*> UIText;
    Object* P1Phase = nullptr;
    Object* P2Phase = nullptr;
    Object* P1PhaseM = nullptr;
    Object* P2PhaseM = nullptr;
    std::string enfont, en2font, jpfont, ctfont, csfont;
    std::int32_t mtextq = 0;
    std::int32_t uiq = 0;
    // Holds the code of the language shown, for the Language panel to mark
    // its key; the layout's own text stands for English at start.
    Label* LanguageShown = nullptr;

private:
    void Switch(std::int32_t code, const std::string& font);
    void ApplyAddedTexts(std::int32_t code, const std::string& font);
    void FollowPlaceholders(std::int32_t code);
};

}  // namespace duelboard

// Every screen in every language shows that language only: no English word
// on a Chinese or Japanese screen, no Chinese or Japanese on an English one,
// and neither Chinese's letters on the other's screen, wherever the text
// comes from (the layout, a table, a behaviour).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "automation/labels_query.h"
#include "languages/added_texts.h"
#include "languages/main_texts.h"
#include "screen_walk.h"
#include "settings/tool_texts.h"

namespace duelboard::testing {
namespace {

// Texts every language shows as they are, wherever they stand as words of
// their own: the app's name, the languages' own names on the Language
// panel, the names of keyboard keys, the calculator's clear key, and
// abbreviations the tables themselves use in every column.
const std::vector<std::string> kNames = {
    "duelboard", "English",  "DejaVu Sans", "Liberation Sans",
    "繁體中文",  "简体中文", "日本語",      "Enter",
    "Esc",       "APP",      "P1",          "P2",
    "C",         "CSV",
};
// Letters written one way in traditional Chinese and another in simplified,
// as pairs, among them those of the app's own words; Japanese writes
// neither of the simplified forms (pairs whose simplified form Japanese
// shares, such as 数 and 点, are left out).
constexpr const char* kLetterPairs =
    "計计時时關关開开設设錄录幣币擲掷間间動动隱隐選选擇择單单復复戰战準准備备階阶頁页載载讀读鍵键盤盘變变"
    "記记這这還还種种對对勝胜負负雙双認认確确換换調调鐘钟圖图標标預预鋼钢語语們们啟启簡简廣广獲获觀观顏颜"
    "長长視视後后從从顯显紀纪輸输擊击態态錯错誤误滿满費费";

// Labels whose text comes from outside the app: the ads network's own
// reason for a failure, and where an export went (a path of the user's
// folders, or the file's name).
const std::set<std::string> kOutsideTexts = {"ADMSGPan/Card/MSGText", "HistoryCan/HistoryExportText"};

std::vector<std::uint32_t> Codepoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

bool IsCjk(std::uint32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string WithoutNames(std::string text) {
    for (const std::string& name : kNames) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            const bool before = at > 0 && IsLatin(text[at - 1]);
            const bool after = at + name.size() < text.size() && IsLatin(text[at + name.size()]);
            if (before || after) {
                at += name.size();
            } else {
                text.erase(at, name.size());
            }
        }
    }
    return text;
}

// Every text of every table, by column.
std::vector<std::string> Column(TextColumn column) {
    std::vector<std::string> out;
    for (std::size_t slot = 0; slot < kMainTextSlots; ++slot) out.push_back(MainTextRow(slot).text[column]);
    std::size_t count = 0;
    const AddedText* rows = AddedTexts(&count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(rows[i].text.text[column]);
    const std::int32_t code[] = {0, 2, 3, 4};
    for (std::int32_t phase = 1; phase <= 6; ++phase) out.push_back(PhaseName(phase, code[column]));
    out.push_back(CalcPlaceholder(code[column]));
    out.push_back(CoinSideName(true, code[column]));
    out.push_back(CoinSideName(false, code[column]));
    return out;
}

class ShownLanguage : public ScreenWalk {
protected:
    void SetUp() override {
        for (int c = 0; c < kTextColumns; ++c) columns_[c] = Column(static_cast<TextColumn>(c));
        const std::vector<std::uint32_t> pairs = Codepoints(kLetterPairs);
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            traditional_.insert(pairs[i]);
            simplified_.insert(pairs[i + 1]);
        }
    }

    // A letter in the other Chinese's form: simplified on a traditional or
    // Japanese screen, traditional on a simplified one.
    bool ForeignLetter(std::uint32_t c, TextColumn column) const {
        return column == kSimplifiedText ? traditional_.count(c) != 0 : simplified_.count(c) != 0;
    }

    // Why `text` is not of `column`; empty when it is.
    std::string Fault(const std::string& text, TextColumn column) const {
        const std::string rest = WithoutNames(text);
        for (std::uint32_t c : Codepoints(rest)) {
            const bool latin = c < 0x80 && IsLatin(static_cast<char>(c));
            if (column == kEnglishText && IsCjk(c)) return "Chinese or Japanese on an English screen";
            if (column != kEnglishText && latin) return "an English word";
            if (column != kEnglishText && ForeignLetter(c, column)) return "a letter of another language";
        }
        // A text of another language's table that this one's never uses.
        for (int other = 0; other < kTextColumns; ++other) {
            if (other == column) continue;
            for (const std::string& t : columns_[other]) {
                if (t != text) continue;
                bool ours = false;
                for (const std::string& mine : columns_[column]) ours = ours || mine == text;
                if (!ours) return "a text of another language's table";
            }
        }
        return "";
    }

    std::vector<std::string> columns_[kTextColumns];
    std::set<std::uint32_t> traditional_, simplified_;
};

TEST_F(ShownLanguage, EveryScreenShowsTheLanguageChosenOnly) {
    for (std::int32_t code : kLanguageCodes) {
        const TextColumn column = ColumnFor(code);
        int labels = 0;
        Walk(code, [&](const std::string& where) {
            scene().ForEachObject([&](Object* o) {
                const Label* l = o->GetLabel();
                if (l == nullptr || !o->ActiveInHierarchy() || l->Text().empty()) return;
                const Vec2 size = o->RectSize();
                if (!(size.x > 0 && size.y > 0) || kOutsideTexts.count(o->Path()) != 0) return;
                ++labels;
                const std::string fault = Fault(l->Text(), column);
                EXPECT_EQ(fault, "") << "language " << code << ", " << where << ": " << o->Path() << " shows \""
                                     << l->Text() << "\"";
            });
        });
        EXPECT_GT(labels, 1000) << "the walk saw too little in language " << code;
    }
}

// Seen through the driver's query, the board in Japanese: the same rule on
// what a test outside the process reads.
TEST_F(ShownLanguage, TheLabelsQueryListsTheBoardInJapanese) {
    Walk(4, [](const std::string&) {});
    const std::regex pair("\\[\"([^\"]*)\",\"((?:[^\"\\\\]|\\\\.)*)\"\\]");
    const std::string json = LabelsJson(scene());
    int seen = 0;
    for (std::sregex_iterator it(json.begin(), json.end(), pair), end; it != end; ++it) {
        ++seen;
        const std::string path = (*it)[1];
        if (path == "MainCan/TimerCan/TimerStartGroup/TimerStartBText") continue;  // held, never drawn
        std::string text = (*it)[2];
        for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) text.replace(at, 2, "\n");
        EXPECT_EQ(Fault(text, kJapaneseText), "") << path << " " << text;
    }
    EXPECT_GT(seen, 20);
}

}  // namespace
}  // namespace duelboard::testing

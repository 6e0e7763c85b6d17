/*
 * Shows the kept duels as a paged list, opens one of them with its chart and log, and exports
 * either as a file. HistoryB copies the store into duels_, and pages, tally, charts and exports
 * all work from that copy until it is loaded again or dropped. ShowPage writes each duel's index
 * into its row, HistoryOpenB reads it back into duelq, and ShowDuel then draws that duel. The page
 * handlers only move pageq or logpageq; the Show methods clamp them and redraw.
 */
#include "history/history.h"

#include <algorithm>

#include "model/history_export.h"
#include "platform/file_saver.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/board_values.h"
#include "settings/duel_setup.h"
#include "settings/history_texts.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {

constexpr std::int32_t kRowsPerPage = 6;
constexpr std::int32_t kLogRowsPerPage = 12;
constexpr float kBarThickness = 6;
constexpr Rgba kPlayer1Line = Rgba8(0x9f, 0xb0, 0xff, 255);
constexpr Rgba kPlayer2Line = Rgba8(0xff, 0xa3, 0xa3, 255);

// The captions in the order of HistoryCaptions.
constexpr HistoryText kCaptions[] = {
    HistoryText::History,      HistoryText::Back,     HistoryText::ExportCsv, HistoryText::ExportText,
    HistoryText::ClearHistory, HistoryText::ClearAsk, HistoryText::Yes,       HistoryText::No,
    HistoryText::Tally,        HistoryText::NoDuels,  HistoryText::Back,      HistoryText::ExportCsv,
    HistoryText::ExportText,   HistoryText::Log,      HistoryText::Chart,
};

// Looks at direct children only and takes the first of that name. The result can be null, which
// ShowPage checks.
Label* ChildLabel(Object* row, std::string_view name) {
    for (Object* c : row->Children()) {
        if (c->Name() == name) return c->GetLabel();
    }
    return nullptr;
}

// The totals stay in player order whoever won, so a win of player 2 still lists player 1's total
// first. A winner of 0 means none.
std::string Result(const DuelSummary& d, std::int32_t language) {
    const std::string totals = IntText(d.final1) + " \xE2\x80\x93 " + IntText(d.final2);
    if (d.winner == 0) return std::string(HistoryTextIn(HistoryText::NoWinner, language)) + "   " + totals;
    return Filled(HistoryTextIn(HistoryText::Wins, language), d.winner == 1 ? d.name1 : d.name2) + "   " + totals;
}

// "n / m" for page n of m, from 1.
std::string PageText(std::int32_t page, std::size_t items, std::int32_t perPage) {
    // Rounds up: 13 items at 6 a page give (13 + 5) / 6 = 3 pages. An empty list still counts as
    // one page and reads "1 / 1".
    const auto pages = std::max<std::size_t>(1, (items + static_cast<std::size_t>(perPage) - 1) / perPage);
    return IntText(page + 1) + " / " + IntText(static_cast<std::int64_t>(pages));
}

// The stamp in a file name: "YYYYMMDD-HHMM" of a local date and time.
std::string FileStamp(std::int64_t unixMs) {
    // Keeps the digits, turns the blank between date and time into a dash and drops the rest, so
    // "14:05" becomes "1405". A colon must not stay, as Windows allows none in file names.
    std::string out;
    for (char c : DateTimeText(unixMs, LocalOffsetMinutes(unixMs))) {
        if (c >= '0' && c <= '9') out += c;
        if (c == ' ') out += '-';
    }
    return out;
}

}  // namespace

const ClassInfo& HistoryCS::Info() {
    // historyQty is bound to the process-wide BoardValues::historyq, not to a member, so a new
    // HistoryCS does not clear it; the reset function given to the builder does.
    static const ClassInfo info = ClassBuilder<HistoryCS>("HistoryCS")
                                      .Field("HistoryCan", &HistoryCS::HistoryCan)
                                      .Field("HistoryRows", &HistoryCS::HistoryRows)
                                      .Field("HistoryRowPrefab", &HistoryCS::HistoryRowPrefab)
                                      .Field("HistoryPageText", &HistoryCS::HistoryPageText)
                                      .Field("HistoryPrevKey", &HistoryCS::HistoryPrevKey)
                                      .Field("HistoryNextKey", &HistoryCS::HistoryNextKey)
                                      .Field("HistoryTallyText", &HistoryCS::HistoryTallyText)
                                      .Field("HistoryExportText", &HistoryCS::HistoryExportText)
                                      .Field("HistoryClearPan", &HistoryCS::HistoryClearPan)
                                      .Field("HistoryDuelPan", &HistoryCS::HistoryDuelPan)
                                      .Field("DuelTitleText", &HistoryCS::DuelTitleText)
                                      .Field("DuelResultText", &HistoryCS::DuelResultText)
                                      .Field("DuelStatsText", &HistoryCS::DuelStatsText)
                                      .Field("DuelLogText", &HistoryCS::DuelLogText)
                                      .Field("DuelLogPageText", &HistoryCS::DuelLogPageText)
                                      .Field("HistoryChartBars", &HistoryCS::HistoryChartBars)
                                      .Field("HistoryBarPrefab", &HistoryCS::HistoryBarPrefab)
                                      .Field("ChartTopText", &HistoryCS::ChartTopText)
                                      .Field("ChartEndText", &HistoryCS::ChartEndText)
                                      .Field("ChartP1Text", &HistoryCS::ChartP1Text)
                                      .Field("ChartP2Text", &HistoryCS::ChartP2Text)
                                      .Field("HistoryCaptions", &HistoryCS::HistoryCaptions)
                                      .Field("HistoryFontTexts", &HistoryCS::HistoryFontTexts)
                                      .Field("AudioClick", &HistoryCS::AudioClick)
                                      .Field("pageq", &HistoryCS::pageq)
                                      .Field("logpageq", &HistoryCS::logpageq)
                                      .Field("duelq", &HistoryCS::duelq)
                                      .Static("historyQty", &BoardValues::historyq)
                                      .Handler("HistoryB", &HistoryCS::HistoryB)
                                      .Handler("HistoryBackB", &HistoryCS::HistoryBackB)
                                      .Handler("HistoryPrevB", &HistoryCS::HistoryPrevB)
                                      .Handler("HistoryNextB", &HistoryCS::HistoryNextB)
                                      .Handler("HistoryOpenB", &HistoryCS::HistoryOpenB)
                                      .Handler("HistoryCsvB", &HistoryCS::HistoryCsvB)
                                      .Handler("HistoryTextB", &HistoryCS::HistoryTextB)
                                      .Handler("HistoryClearB", &HistoryCS::HistoryClearB)
                                      .Handler("HistoryClearYesB", &HistoryCS::HistoryClearYesB)
                                      .Handler("HistoryClearNoB", &HistoryCS::HistoryClearNoB)
                                      .Handler("DuelBackB", &HistoryCS::DuelBackB)
                                      .Handler("DuelCsvB", &HistoryCS::DuelCsvB)
                                      .Handler("DuelTextB", &HistoryCS::DuelTextB)
                                      .Handler("DuelLogPrevB", &HistoryCS::DuelLogPrevB)
                                      .Handler("DuelLogNextB", &HistoryCS::DuelLogNextB)
                                      .ResetProcessWide([] { BoardValues::historyq = 0; })
                                      .Build();
    return info;
}

// Publishes the count before the screen is first opened; the duels themselves are loaded by
// HistoryB.
void HistoryCS::Start() { BoardValues::historyq = static_cast<std::int32_t>(DuelHistory(Store()).Count()); }

void HistoryCS::Click() {
    if (AudioClick != nullptr && !AudioClick->IsPlaying()) AudioClick->Play();
}

// Takes a fresh copy and publishes its size with it. Row places and duelq are indexes into this
// copy, so a reload needs a ShowPage after it, or the rows on screen point at other duels.
void HistoryCS::Load() {
    duels_ = DuelHistory(Store()).NewestFirst();
    BoardValues::historyq = static_cast<std::int32_t>(duels_.size());
}

// Pairs labels and captions by position and stops at the shorter list, so the order in kCaptions
// must match the scene's. language_ is read here only, once per opening, and the rest of the
// screen uses that value.
void HistoryCS::ApplyLanguage() {
    language_ = Read(Store(), key::Language);
    const char* font = FontFor(language_);
    for (std::size_t i = 0; i < HistoryCaptions.size() && i < std::size(kCaptions); ++i) {
        HistoryCaptions[i]->SetText(HistoryTextIn(kCaptions[i], language_));
        HistoryCaptions[i]->SetFont(font);
    }
    for (Label* l : HistoryFontTexts) l->SetFont(font);
}

// The language and the duels must be in place before ShowPage, which uses both. Page, open duel,
// export message and both panels are reset, so each opening starts at the newest duels.
void HistoryCS::HistoryB() {
    ApplyLanguage();
    Load();
    pageq = 0;
    duelq = -1;
    HistoryExportText->SetText("");
    HistoryClearPan->SetActive(false);
    HistoryDuelPan->SetActive(false);
    HistoryCan->SetActive(true);
    ShowPage();
}

void HistoryCS::HistoryBackB() {
    HistoryCan->SetActive(false);
    // The rows and bars are only the screen's; the kept duels stay in the store.
    for (Object* row : std::vector<Object*>(HistoryRows->Children())) GetScene().Destroy(row);
    // With the list empty, DuelOpen is false whatever duelq still holds, so the handlers of the
    // duel's page do nothing until the next HistoryB.
    duels_.clear();
    Click();
}

// Rebuilds the rows of the current page from nothing, then the page keys and the tally.
void HistoryCS::ShowPage() {
    const auto count = static_cast<std::int32_t>(duels_.size());
    const std::int32_t pages = std::max<std::int32_t>(1, (count + kRowsPerPage - 1) / kRowsPerPage);
    // HistoryNextB raises pageq unchecked and relies on this: with 13 duels there are 3 pages, and
    // a pageq of 3 falls back to 2. With no duels it becomes 0 and the loop below makes no row.
    pageq = std::clamp(pageq, 0, pages - 1);
    // Walks a copy of the children, since destroying a row may change the list it is in.
    for (Object* row : std::vector<Object*>(HistoryRows->Children())) GetScene().Destroy(row);
    // The last page may be short: page 2 of 13 duels runs from 12 up to 13 and makes one row.
    for (std::int32_t i = pageq * kRowsPerPage; i < std::min(count, (pageq + 1) * kRowsPerPage); ++i) {
        const DuelSummary& d = duels_[static_cast<std::size_t>(i)];
        Object* row = GetScene().Instantiate(*HistoryRowPrefab, HistoryRows);
        // Place holds the index in the whole list, not on the page, so the first row of the second
        // page carries 6. HistoryOpenB parses it back, so it must stay a plain number.
        const std::pair<const char*, std::string> texts[] = {
            {"Place", IntText(i)},
            {"Date", DateTimeText(d.startUnixMs, LocalOffsetMinutes(d.startUnixMs)) + "   " + LengthText(d.lengthMs)},
            {"Names", d.name1 + " \xE2\x80\x93 " + d.name2},
            {"Result", Result(d, language_)},
        };
        for (const auto& [name, text] : texts) {
            // A prefab without one of these labels just leaves that text out. The font follows the
            // text, because names need not be in the script of the chosen language.
            if (Label* l = ChildLabel(row, name)) {
                l->SetText(text);
                l->SetFont(FontForText(text, language_));
            }
        }
    }
    HistoryPageText->SetText(PageText(pageq, duels_.size(), kRowsPerPage));
    HistoryPrevKey->SetEnabled(pageq > 0);
    HistoryNextKey->SetEnabled(pageq + 1 < pages);

    // Counts over all loaded duels, not just the page shown, with one line for each name.
    std::string tally;
    for (const NameTally& t : TallyByName(duels_)) {
        if (!tally.empty()) tally += "\n";
        tally += t.name + "   " + IntText(t.wins) + " \xE2\x80\x93 " + IntText(t.losses);
    }
    HistoryTallyText->SetText(tally);
    HistoryTallyText->SetFont(FontForText(tally, language_));
}

void HistoryCS::HistoryPrevB() {
    if (pageq > 0) --pageq;
    ShowPage();
    Click();
}

// May step past the last page; the clamp in ShowPage brings it back.
void HistoryCS::HistoryNextB() {
    ++pageq;
    ShowPage();
    Click();
}

// A missing label, a text that is no number or a place outside the list is ignored without a
// click. The page is filled before it is made active, so the previous duel's texts do not show,
// and its log starts at the first page.
void HistoryCS::HistoryOpenB(Label* place) {
    std::int64_t i = -1;
    if (place == nullptr || !ParseInt(place->Text(), &i) || i < 0 || i >= static_cast<std::int64_t>(duels_.size())) {
        return;
    }
    duelq = static_cast<std::int32_t>(i);
    logpageq = 0;
    HistoryExportText->SetText("");
    ShowDuel();
    HistoryDuelPan->SetActive(true);
    Click();
}

// Guards the methods that index duels_ with duelq: it is false for -1 and for an index left over
// after the list was cleared.
bool HistoryCS::DuelOpen() const { return duelq >= 0 && static_cast<std::size_t>(duelq) < duels_.size(); }

void HistoryCS::ShowDuel() {
    if (!DuelOpen()) return;
    const DuelSummary& d = duels_[static_cast<std::size_t>(duelq)];
    // Makes a std::string of each caption so that the chains of + below join strings.
    const auto text = [this](HistoryText t) { return std::string(HistoryTextIn(t, language_)); };
    DuelTitleText->SetText(DateTimeText(d.startUnixMs, LocalOffsetMinutes(d.startUnixMs)) + "   " + d.name1 +
                           " \xE2\x80\x93 " + d.name2);
    DuelResultText->SetText(Result(d, language_));
    DuelStatsText->SetText(text(HistoryText::Length) + LengthText(d.lengthMs) + "   " + text(HistoryText::Turns) +
                           IntText(d.turns) + "   " + text(HistoryText::LargestHit) + IntText(LargestHit(d)) + "\n" +
                           text(HistoryText::Start) + IntText(d.startLP) + "   " + text(HistoryText::Marks) +
                           IntText(d.marks1) + " \xE2\x80\x93 " + IntText(d.marks2));
    ChartP1Text->SetText(d.name1);
    ChartP2Text->SetText(d.name2);
    // Comes after the texts are set, because each font is chosen from what the label now holds.
    for (Label* l : {DuelTitleText, DuelResultText, ChartP1Text, ChartP2Text}) {
        l->SetFont(FontForText(l->Text(), language_));
    }
    DrawChart(d);
    ShowLogPage();
}

// Pages like ShowPage, but joins the rows into one label: 25 rows make 3 pages, and the last shows
// row 24 alone. It can run without ShowDuel, so turning a log page leaves the chart as it is.
void HistoryCS::ShowLogPage() {
    if (!DuelOpen()) return;
    const DuelSummary& d = duels_[static_cast<std::size_t>(duelq)];
    const auto rows = static_cast<std::int32_t>(d.log.size());
    const std::int32_t pages = std::max<std::int32_t>(1, (rows + kLogRowsPerPage - 1) / kLogRowsPerPage);
    logpageq = std::clamp(logpageq, 0, pages - 1);
    std::string log;
    for (std::int32_t i = logpageq * kLogRowsPerPage; i < std::min(rows, (logpageq + 1) * kLogRowsPerPage); ++i) {
        const DuelSummary::Row& r = d.log[static_cast<std::size_t>(i)];
        if (!log.empty()) log += "\n";
        // The life points are the texts kept in the log, not worked out again. What was entered
        // follows in brackets, and an empty entry leaves the brackets out.
        log += r.no + "  " + LengthText(r.atMs) + "   " + r.p1lp + (r.p1in.empty() ? "" : " (" + r.p1in + ")") + "   " +
               r.p2lp + (r.p2in.empty() ? "" : " (" + r.p2in + ")");
    }
    DuelLogText->SetText(log);
    DuelLogPageText->SetText(PageText(logpageq, d.log.size(), kLogRowsPerPage));
}

// Turns the duel into steps of life points, lets ChartBars lay them out as thin rectangles for the
// area's present size, and makes one object for each. The old bars go first, or two duels would be
// drawn over each other.
void HistoryCS::DrawChart(const DuelSummary& d) {
    for (Object* bar : std::vector<Object*>(HistoryChartBars->Children())) GetScene().Destroy(bar);
    const std::vector<LifePoint> steps = LifeSteps(d);
    const Vec2 size = HistoryChartBars->RectSize();
    for (const ChartBar& b : ChartBars(steps, size.x, size.y, kBarThickness)) {
        Object* bar = GetScene().Instantiate(*HistoryBarPrefab, HistoryChartBars);
        RectSpec r;
        // With both anchors at one point the bar does not stretch with its parent, and the offsets
        // are its edges: x 10 and width 30 reach from 10 to 40.
        r.anchorMin = r.anchorMax = {0, 0};
        r.offsetMin = {b.x, b.y};
        r.offsetMax = {b.x + b.w, b.y + b.h};
        bar->SetRect(r);
        if (Image* image = bar->GetImage()) image->SetColor(b.player == 1 ? kPlayer1Line : kPlayer2Line);
    }
    ChartTopText->SetText(IntText(ChartTop(steps)));
    // back() needs at least one step, so LifeSteps has to give a point even for a duel with an
    // empty log.
    ChartEndText->SetText(LengthText(steps.back().atMs));
}

void HistoryCS::DuelLogPrevB() {
    if (logpageq > 0) --logpageq;
    ShowLogPage();
    Click();
}

// As in the list, ShowLogPage clamps a step past the end.
void HistoryCS::DuelLogNextB() {
    ++logpageq;
    ShowLogPage();
    Click();
}

// The list's rows and pageq were left alone while the duel was open, so the same page is there
// again. The export message is cleared because both pages share its label.
void HistoryCS::DuelBackB() {
    HistoryDuelPan->SetActive(false);
    for (Object* bar : std::vector<Object*>(HistoryChartBars->Children())) GetScene().Destroy(bar);
    duelq = -1;
    HistoryExportText->SetText("");
    Click();
}

void HistoryCS::Export(const std::vector<DuelSummary>& duels, bool csv, const std::string& stem) {
    // Read once, so that the report's time offset and the stamp in the file name belong to the
    // same moment.
    const std::int64_t now = NowUnixMs();
    // Only the text report uses these words; the CSV is the same in every language.
    HistoryWords words;
    words.winner = HistoryTextIn(HistoryText::Winner, language_);
    words.noWinner = HistoryTextIn(HistoryText::NoWinner, language_);
    words.start = HistoryTextIn(HistoryText::Start, language_);
    words.length = HistoryTextIn(HistoryText::Length, language_);
    words.turns = HistoryTextIn(HistoryText::Turns, language_);
    words.marks = HistoryTextIn(HistoryText::Marks, language_);
    words.largestHit = HistoryTextIn(HistoryText::LargestHit, language_);
    const std::string content = csv ? HistoryCsv(duels) : HistoryReport(duels, words, LocalOffsetMinutes(now));
    const std::string name = stem + "-" + FileStamp(now) + (csv ? ".csv" : ".txt");
    std::string where;
    // Having no saver counts as a failed save, and the null test must come first. The place that
    // Save writes to where is shown only on success.
    const bool saved =
        Saver() != nullptr && Saver()->Save(name, csv ? "text/csv" : "text/plain;charset=utf-8", content, &where);
    HistoryExportText->SetText(saved ? Filled(HistoryTextIn(HistoryText::Saved, language_), where)
                                     : std::string(HistoryTextIn(HistoryText::NotSaved, language_)));
    Click();
}

// Exports the whole loaded list, whichever page is on screen.
void HistoryCS::HistoryCsvB() { Export(duels_, true, "duelboard-history"); }
void HistoryCS::HistoryTextB() { Export(duels_, false, "duelboard-history"); }

// Hands Export a list holding a copy of the open duel, so one duel and the full history share the
// same path. With no duel open nothing happens, not even a click.
void HistoryCS::DuelCsvB() {
    if (DuelOpen()) Export({duels_[static_cast<std::size_t>(duelq)]}, true, "duelboard-duel");
}

void HistoryCS::DuelTextB() {
    if (DuelOpen()) Export({duels_[static_cast<std::size_t>(duelq)]}, false, "duelboard-duel");
}

// Only asks; the store is untouched until HistoryClearYesB.
void HistoryCS::HistoryClearB() {
    HistoryClearPan->SetActive(true);
    Click();
}

// The store is emptied before Load reads it, so the list and the published count both drop to
// zero, and ShowPage then removes the old rows.
void HistoryCS::HistoryClearYesB() {
    DuelHistory(Store()).Clear();
    HistoryClearPan->SetActive(false);
    Load();
    pageq = 0;
    ShowPage();
    Click();
}

void HistoryCS::HistoryClearNoB() {
    HistoryClearPan->SetActive(false);
    Click();
}

}  // namespace duelboard

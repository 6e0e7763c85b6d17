#pragma once
// The history screen, opened from the menu: the kept duels newest first,
// each player's wins and losses by name, one duel's page (its life points
// over the duel as a chart, its log, its largest hit and its length), the
// exports as CSV and plain text, and clearing the history after asking.
#include <cstdint>
#include <vector>

#include "model/duel_history.h"
#include "platform/behaviour.h"

namespace duelboard {

class HistoryCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "HistoryCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;

    // The list.
    void HistoryB();
    void HistoryBackB();
    void HistoryPrevB();
    void HistoryNextB();
    // Opens the duel whose place in the list (from 0, newest first) the
    // row's label holds.
    void HistoryOpenB(Label* place);
    void HistoryCsvB();
    void HistoryTextB();
    void HistoryClearB();
    void HistoryClearYesB();
    void HistoryClearNoB();
    // One duel's page.
    void DuelBackB();
    void DuelCsvB();
    void DuelTextB();
    void DuelLogPrevB();
    void DuelLogNextB();

    Object* HistoryCan = nullptr;
    Object* HistoryRows = nullptr;
    Object* HistoryRowPrefab = nullptr;
    Label* HistoryPageText = nullptr;
    Button* HistoryPrevKey = nullptr;
    Button* HistoryNextKey = nullptr;
    Label* HistoryTallyText = nullptr;
    Label* HistoryExportText = nullptr;
    Object* HistoryClearPan = nullptr;
    Object* HistoryDuelPan = nullptr;
    Label* DuelTitleText = nullptr;
    Label* DuelResultText = nullptr;
    Label* DuelStatsText = nullptr;
    Label* DuelLogText = nullptr;
    Label* DuelLogPageText = nullptr;
    Object* HistoryChartBars = nullptr;
    Object* HistoryBarPrefab = nullptr;
    Label* ChartTopText = nullptr;
    Label* ChartEndText = nullptr;
    Label* ChartP1Text = nullptr;
    Label* ChartP2Text = nullptr;
    // Texts set by language, in the order of the screen's captions (see
    // history.cpp) and the labels that only take the language's font.
    std::vector<Label*> HistoryCaptions;
    std::vector<Label*> HistoryFontTexts;
    Sound* AudioClick = nullptr;
    // The list's page and the open duel's log page, from 0; the open duel,
    // -1 for none.
    std::int32_t pageq = 0;
    std::int32_t logpageq = 0;
    std::int32_t duelq = -1;

private:
    void Load();
    bool DuelOpen() const;
    void ShowPage();
    void ShowDuel();
    void ShowLogPage();
    void DrawChart(const DuelSummary& duel);
    void ApplyLanguage();
    void Export(const std::vector<DuelSummary>& duels, bool csv, const std::string& stem);
    void Click();
    std::int32_t language_ = 0;
    std::vector<DuelSummary> duels_;
};

}  // namespace duelboard

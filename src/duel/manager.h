#pragma once
// The duel controller of the main screen: both life-point totals and their
// displays, the entry pads, the duel log, navigation, hiding and resets, and
// the buttons of the duel tools. It presents the duel model
// (`CurrentDuel()`, model/duel.h): a handler turns into an operation on the
// model, then the model is painted into the layout's objects. The value
// fields the layout and the driver read (TurnQty, timermatchtimer, ...) are
// painted mirrors of the model; nothing reads them back. Its operations are
// split by concern over several source files (manager_*.cpp); the fields
// below are declared in the order the layout binds them.
#include <cstdint>
#include <string>
#include <vector>

#include "model/counter_board.h"
#include "model/duel.h"
#include "model/duel_record.h"
#include "model/kept_duel.h"
#include "platform/behaviour.h"
#include "platform/recycled_list.h"
#include "platform/services.h"

namespace duelboard {

class Manager : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Manager";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;
    // Moves and shrinks a total or the turn badge an open tool panel would cover.
    void KeepTotalsInSight();
    void Flush() override;

    // Copies the model's values into the fields the layout and the driver
    // read (TurnQty, timermatchtimer, ...).
    void Mirror();

    // Ledger, display count and cues.
    void UpdateP1LP();
    void UpdateP2LP();
    void ResetRestartAllB();
    void Audioc();
    void Audiod();

    // Entry pads.
    void InputP1Number(Label* number);
    void InputP1Minus();
    void InputP1Plus();
    void InputP1MinusNumber(Label* number);
    void InputP1PlusNumber(Label* number);
    void InputP1Divide2();
    void InputP1Times2();
    void InputP1Clear();
    void InputP1SwitchPToM();
    void InputP1SwitchMToP();
    void SwitchmaintoP1cal();
    void SwitchP1caltomain();
    // The pad's Back: the typed amount emptied, then SwitchP1caltomain.
    void CancelP1cal();
    void SwitchP1caltoP2cal();
    void InputP2Number(Label* number);
    void InputP2Minus();
    void InputP2Plus();
    void InputP2MinusNumber(Label* number);
    void InputP2PlusNumber(Label* number);
    void InputP2Divide2();
    void InputP2Times2();
    void InputP2Clear();
    void InputP2SwitchPToM();
    void InputP2SwitchMToP();
    void SwitchmaintoP2cal();
    void SwitchP2caltomain();
    void CancelP2cal();
    void SwitchP2caltoP1cal();

    // Duel log.
    void LogAdd(std::int32_t logplayer, std::int32_t logside, std::int32_t logp1m);
    // The log list over the model's entries: LogParent, with copies of
    // LogCalPanPrefeb for the rows in sight.
    RecycledList& LogRows();
    void LogB();
    void LogReset();

    // Taking back life-point changes.
    void UndoB();

    // Putting back a duel that a closed app cut short.
    void ResumeB();

    // The end of a duel (manager_duel_over.cpp): the card shown when a total
    // reaches 0, the next duel it offers and playing on.
    void DuelOverNextB();
    void DuelOverCloseB();

    // Navigation, hiding and resets.
    void OffUpToolCan();
    void OffDownToolCan();
    void MainToolOffB();
    void ResetB();
    void Reset1B();
    void ResetRestarB();
    void Reset8000B();
    void ResetBase();
    void RebootB();
    void HideB();
    void HideLPArea();
    void UnhideLPArea();
    void UnhideB();
    void MenuB();
    void SwitchMenutomain();

    // Turn and phase tracker.
    void TurnB();
    void TurnP1B();
    void TurnP2B();
    void TurnAdd();
    void TurnMinus();
    void TurnP1Reset();
    void TurnP2Reset();
    void TurnOff();
    void PhaseB();
    void PhaseAdd();
    void PhaseMinus();
    void PhaseP1();
    void PhaseP2();
    void Phaseupdate();

    // Duel timers.
    void TimerB();
    void TimerMatchB();
    void TimerAccumB();
    void TimerTurnB();
    void TimerPan1Update();
    void TimerPan2Update();
    void TimerMatchPB();
    void TimerMatchMB();
    void TimerTurnPB();
    void TimerTurnMB();
    void TimerStartB();
    void TimerPanB();
    void TimerTurnSwitch();
    void TimerResetB();
    void TimerMatchUpdate();
    void Timer1AccumUpdate();
    void Timer2AccumUpdate();
    void Timer1TurnUpdate();
    void Timer2TurnUpdate();

    // Match win marks.
    void MatchB();
    void MatchP1Add();
    void MatchP2Add();
    void MatchP1Minus();
    void MatchP2Minus();
    void MatchOff();
    void Matchupdate();

    // Side calculators.
    void Cal1B();
    void Cal2B();
    void Cal1OffB();
    void Cal2OffB();
    // The pad's OK: the entry being typed is applied with the pending sign,
    // then the pad closes as Cal1OffB closes it.
    void Cal1DoneB();
    void Cal2DoneB();
    void InputCal1Number(Label* number);
    void InputCal2Number(Label* number);
    void InputCal1Minus();
    void InputCal1Plus();
    void InputCal2Minus();
    void InputCal2Plus();
    void Cal1update();
    void Cal2update();
    void CalOff();
    void CalOffB();

    // Counter panels.
    void Counter1B();
    void Counter2B();
    void CounterCanOff();

    // Coin and dice screens.
    void CoinB();
    void SwitchCointomain();
    void DiceB();
    void SwitchDicetomain();

    // Fields, in declaration order.
    Label* P1LP = nullptr;
    Label* P1CLP = nullptr;
    Label* P1FormulaText = nullptr;
    Label* Cal1FormulaText = nullptr;
    Label* Cal1CurrentText = nullptr;
    Label* P2LP = nullptr;
    Label* P2CLP = nullptr;
    Label* P2FormulaText = nullptr;
    Label* Cal2FormulaText = nullptr;
    Label* Cal2CurrentText = nullptr;
    Label* BGStatusText = nullptr;
    Label* cal1ftext = nullptr;
    Label* cal2ftext = nullptr;
    Label* TurnIconBText = nullptr;
    Label* PhaseP1BText = nullptr;
    Label* PhaseP2BText = nullptr;
    Label* TimerMatch1BText = nullptr;
    Label* TimerMatch2BText = nullptr;
    Label* TimerAccum1BText = nullptr;
    Label* TimerAccum2BText = nullptr;
    Label* TimerTurn1BText = nullptr;
    Label* TimerTurn2BText = nullptr;
    Label* TimerStartBText = nullptr;
    Object* MainCan = nullptr;
    Object* P1Cal = nullptr;
    Object* P2Cal = nullptr;
    Object* ResetCan = nullptr;
    Object* Reset1Group = nullptr;
    Object* ResetRestartGroup = nullptr;
    Object* MenuCan = nullptr;
    Object* Cal1Can = nullptr;
    Object* Cal1ResetText = nullptr;
    Object* Cal1Text = nullptr;
    Object* Cal1FText = nullptr;
    Object* Cal2Can = nullptr;
    Object* Cal2ResetText = nullptr;
    Object* Cal2Text = nullptr;
    Object* Cal2FText = nullptr;
    Object* Counter1Can = nullptr;
    Object* Counter2Can = nullptr;
    Object* CounterScript = nullptr;
    Object* TurnCan = nullptr;
    Object* CoinCan = nullptr;
    Object* TimerCan = nullptr;
    Object* DiceCan = nullptr;
    Object* LogCan = nullptr;
    Object* MatchCan = nullptr;
    Object* P1BPGroup = nullptr;
    Object* P1BMGroup = nullptr;
    Object* P2BPGroup = nullptr;
    Object* P2BMGroup = nullptr;
    Object* ToolTurnOffB = nullptr;
    Object* MatchP1S1 = nullptr;
    Object* MatchP1S2 = nullptr;
    Object* MatchP1S3 = nullptr;
    Object* MatchP1S4 = nullptr;
    Object* MatchP1S5 = nullptr;
    Object* MatchP2S1 = nullptr;
    Object* MatchP2S2 = nullptr;
    Object* MatchP2S3 = nullptr;
    Object* MatchP2S4 = nullptr;
    Object* MatchP2S5 = nullptr;
    Object* TurnIconP1BG = nullptr;
    Object* TurnIconP2BG = nullptr;
    Object* TurnIconB = nullptr;
    Object* PhaseP1MB = nullptr;
    Object* PhaseP1PB = nullptr;
    Object* PhaseP2MB = nullptr;
    Object* PhaseP2PB = nullptr;
    Object* LogParent = nullptr;
    Object* LogScrollbarValue = nullptr;
    Object* UnhideToolB = nullptr;
    Object* HideCount = nullptr;
    Image* P1LPArea = nullptr;
    Image* P2LPArea = nullptr;
    Object* Audio1 = nullptr;
    Object* Audio2 = nullptr;
    Object* Audio3 = nullptr;
    Object* Audio4 = nullptr;
    Object* Audio5 = nullptr;
    Object* LanguageMan = nullptr;
    Object* LogCalPanPrefeb = nullptr;
    Object* Timer1Pan = nullptr;
    Object* Timer2Pan = nullptr;
    Object* TimerMatch1Pan = nullptr;
    Object* TimerMatch2Pan = nullptr;
    Object* TimerTurn1Pan = nullptr;
    Object* TimerTurn2Pan = nullptr;
    Object* TimerAccum1Pan = nullptr;
    Object* TimerAccum2Pan = nullptr;
    Object* TimerTurn1PanTurn = nullptr;
    Object* TimerTurn2PanTurn = nullptr;
    Object* TimerTypeGroup = nullptr;
    Object* TimerMatchGroup = nullptr;
    Object* TimerTurnGroup = nullptr;
    Object* TimerStartGroup = nullptr;
    Object* TimerResetGroup = nullptr;
    std::int32_t cal1f = 0;
    std::int32_t cal2f = 0;
    std::int32_t TurnQty = 0;
    std::int32_t PhaseQty = 0;
    std::int32_t MatchP1Qty = 0;
    std::int32_t MatchP2Qty = 0;
    std::int32_t MatchAudioQty = 0;
    float timermatchtimer = 0;
    float timer1accumtimer = 0;
    float timer2accumtimer = 0;
    float timer1turntimer = 0;
    float timer2turntimer = 0;
    float timer1turnMaxtimer = 0;
    float timer2turnMaxtimer = 0;
    bool TimerMatchbool = false;
    bool Timer1Accumbool = false;
    bool Timer2Accumbool = false;
    bool Timer1Turnbool = false;
    bool Timer2Turnbool = false;
    bool Timerbool = false;
    // The process-wide values are the model's own.
    static inline std::int32_t& p1lp = CurrentDuel().life[0];
    static inline std::int32_t& p2lp = CurrentDuel().life[1];
    static inline std::int32_t& cal1int = CurrentDuel().calc[0].total;
    static inline std::int32_t& cal2int = CurrentDuel().calc[1].total;
    static inline std::int32_t& logno = CurrentDuel().logNumber;
    float p1lpdiff = 0;
    float p2lpdiff = 0;
    float p1lpcur = 0;
    float p2lpcur = 0;
    float p1lpcurrent = 0;
    float p2lpcurrent = 0;
    std::vector<Button*> P1BNumber;
    std::vector<Button*> P2BNumber;
    Button* P1BC = nullptr;
    Button* P1BM = nullptr;
    Button* P1BM100 = nullptr;
    Button* P1BM200 = nullptr;
    Button* P1BM500 = nullptr;
    Button* P1BM1000 = nullptr;
    Button* P1BP = nullptr;
    Button* P1BP100 = nullptr;
    Button* P1BP200 = nullptr;
    Button* P1BP500 = nullptr;
    Button* P1BP1000 = nullptr;
    Button* P1BHalf = nullptr;
    Button* P1BTimes = nullptr;
    Button* P2BC = nullptr;
    Button* P2BM = nullptr;
    Button* P2BM100 = nullptr;
    Button* P2BM200 = nullptr;
    Button* P2BM500 = nullptr;
    Button* P2BM1000 = nullptr;
    Button* P2BP = nullptr;
    Button* P2BP100 = nullptr;
    Button* P2BP200 = nullptr;
    Button* P2BP500 = nullptr;
    Button* P2BP1000 = nullptr;
    Button* P2BHalf = nullptr;
    Button* P2BTimes = nullptr;
    Sound* AudioClick = nullptr;
    Sound* AudioD5 = nullptr;
    Sound* AudioMatch1 = nullptr;
    Sound* AudioMatch2 = nullptr;
    // The undo control; enabled while there is a change to take back.
    Button* UndoBTool = nullptr;
    // What a typed amount would make of the total, as damage and as gain.
    Label* P1PreviewMText = nullptr;
    Label* P1PreviewPText = nullptr;
    Label* P2PreviewMText = nullptr;
    Label* P2PreviewPText = nullptr;
    // The match clock's warnings: the cue at five minutes and at one minute
    // left, the cue when time is over, and the last of them reached (0 none,
    // 1 five minutes, 2 one minute, 3 over).
    Sound* AudioTimerWarn = nullptr;
    Sound* AudioTimerOver = nullptr;
    std::int32_t TimerWarnQty = 0;
    // Offers "Resume duel" while a kept duel waits to be put back.
    Object* ResumeBTool = nullptr;
    // The pads' lines that name the keyboard's keys; shown only once a key
    // has been pressed, so a touch-only phone never shows them.
    Object* P1KeyHint = nullptr;
    Object* P2KeyHint = nullptr;
    // The end-of-duel card: who won, after how long and how many turns.
    Object* DuelOverCan = nullptr;
    Label* DuelOverTitleText = nullptr;
    Label* DuelOverText = nullptr;
    Label* DuelOverDetailText = nullptr;
    Label* DuelOverNextText = nullptr;
    Label* DuelOverUndoText = nullptr;
    Label* DuelOverCloseText = nullptr;

private:
    // What a pad works on; the two players' pads differ only in these.
    struct Pad {
        int player;
        Label* exact;
        Label* typed;
        Object* screen;
        Object* plusGroup;
        Object* minusGroup;
        Label* previewMinus;
        Label* previewPlus;
    };
    // What keeps the counter panels' tallies (the behaviour on CounterScript).
    CounterKeeper* Counters() const;
    Pad PadOf(int player);
    void TypeDigits(const Pad& pad, const Label* number);
    static Duel& D() { return CurrentDuel(); }
    void ApplyTyped(const Pad& pad, int sign, std::int32_t side);
    void ApplyQuick(const Pad& pad, const Label* number, std::int32_t side);
    void Halve(const Pad& pad);
    void Double(const Pad& pad);
    void Clear(const Pad& pad);
    void ShowMinusKeys(const Pad& pad);
    void ShowPlusKeys(const Pad& pad);
    void OpenPad(const Pad& pad);
    void ClosePad(const Pad& pad);
    void SwitchPad(const Pad& from, const Pad& to);
    void CancelPad(const Pad& pad);
    // The change to `total` into the model; then the exact total, the typed
    // amount emptied, the pad closed, the log row, the sound.
    void FinishChange(const Pad& pad, std::int64_t total, std::int32_t side, std::int32_t amount);
    // The log list for the model's newest entry: the list holds one item
    // per entry of the model's log and paints rows for those in sight.
    void ShowRow(const LogEntry& entry);
    // Paints a row of the log list for entry `item` of the model's log.
    void PaintRow(Object& row, std::size_t item);
    // Writes what the typed amount would give, or empties the preview.
    void Preview(const Pad& pad);
    void UndoCheck();
    // The buzz of a change of life points, switched with the life-point
    // sounds: a tick, or a longer one when a total has just reached 0.
    void FeelChange(bool reachedZero);
    // The key hints shown once a keyboard is in use.
    void ShowKeyHints();
    bool keyHintsShown_ = true;
    void UpdateLP(int player, Label* exact);
    // Where KeepTotalsInSight put a total, on top of its own place.
    struct TotalPlace {
        Vec2 shift{0, 0};
        float scale = 1;
    };
    TotalPlace p1place_, p2place_, badgePlace_;
    // The scene's placement stamp the totals were last kept in sight under:
    // while it stays, nothing moved and the search would find the same.
    std::uint64_t totalsPlacedAt_ = ~std::uint64_t{0};
    // While an open panel covers `shown`, moves it into the largest part of
    // `area` the open `panels` and every shown object but `skipped` leave,
    // shrunk as that part needs; only below `least` over texts and marks.
    void KeepInSight(Object* shown, const Object* area, float least, const std::vector<const Object*>& panels,
                     const std::vector<const Object*>& skipped, TotalPlace* place);
    // Whether an open panel covers where `shown` stands on its own.
    bool CoveredByPanel(const Object* shown, const TotalPlace& place, const std::vector<const Object*>& panels) const;
    static void StepDisplay(float* current, std::int32_t total, Label* display, float elapsed);
    // Once a player's count stands on a new total, the screen reader says
    // it with the change since the total it last said.
    void SayLanded(int player);
    std::int32_t saidLife_[2] = {0, 0};
    // The turn counter, its marks and the phase controls from the model.
    void PaintTurn();
    void MakeCurrent(int player);
    void ResetTurnTo(int player);
    void StartPhasesFor(int player);
    // The timer part of the frame tick.
    void AdvanceTimers(float elapsed);
    // Every timer display and the start key from the model, as set at rest:
    // a countdown shows its nominal time.
    void PaintClocksAtRest();
    // The timer panel's areas by the kinds switched on.
    void PaintKinds();
    // Brings the match clock's warning and colour in line with its time;
    // with `cue`, a warning newly reached sounds.
    void MatchWarning(bool cue);
    Rgba matchTextColour_;

    // The kept duel (manager_resume.cpp). The duel is written to the store
    // whenever it differs from what was last written, its log a row at a
    // time; a kept one from an earlier run is offered until the first change
    // of the new duel.
    void FullRestart();
    // A reset by a player: the kept duel is dropped and nothing is offered.
    void ForgetDuel();
    void KeepDuel(float elapsed);
    // Writes what changed; a running clock alone waits for its gap unless
    // `now` (a clean close).
    void WriteDuel(bool now);
    // Offers a kept duel from the store; one that cannot be read is set
    // aside under a name of its own and nothing is offered.
    void OfferKeptDuel(const std::string& kept);
    DuelKeeper::Log KeptLog() const;
    // The duel's own record as it stands.
    std::string DuelHead(const DuelKeeper::Log& log);
    DuelRecord CaptureDuel(bool withLog);
    void ApplyDuel(const DuelRecord& duel);
    DuelKeeper keeper_;
    std::uint64_t seenChanges_ = 0;
    float sinceWrite_ = 0;       // seconds since the kept duel was last written
    bool clockPending_ = false;  // a clock moved that is not written yet
    // Counted where they happen (LogReset, UndoB), for the kept log.
    std::uint64_t logResets_ = 0;
    std::uint64_t undoPops_ = 0;

    // The history of duels (manager_duel_over.cpp): a duel with at least
    // one change is kept as it ends.
    void KeepFinishedDuel();
    void ShowDuelOverIfEnded();
};

}  // namespace duelboard

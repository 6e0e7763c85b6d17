/*
 * Builds the lookup table that ties text names to Manager's data members and methods, so that code
 * holding only a name can reach the member behind it. Field and Handler rows pair a string with a
 * pointer to member, which needs no Manager object while the table is built; a few values go in
 * through Static instead. One chained expression collects the rows, Build closes it, and the
 * result is kept for the life of the process. The chain also carries a reset step that replaces
 * the contents of the shared duel model, which the Manager's own fields do not hold.
 */
#include "duel/manager.h"

// The table that binds Manager's fields and handlers by name.

namespace duelboard {

// The first call runs the whole chain and later calls return the same object, since a
// function-local static is initialised once, even when threads race to it. Each string repeats its
// member's identifier exactly, odd spellings such as ResetRestarB and LogCalPanPrefeb included.
// The compiler checks the pointer but not the string, so renaming a member forces an edit to the
// pointer only, and changing the string changes the name others look up. A member left out of the
// chain still compiles but has no entry here. Handlers differ in shape: Cal1B takes nothing,
// InputCal1Number takes a Label*.
const ClassInfo& Manager::Info() {
    // Fields marked "read by no code" are filled by the layout and named by
    // the driver's contract, but nothing of the app reads them; those marked
    // "painted from the model" are mirrors of CurrentDuel() for the driver.
    static const ClassInfo info =
        ClassBuilder<Manager>("Manager")
            .Field("P1LP", &Manager::P1LP)
            .Field("P1CLP", &Manager::P1CLP)
            .Field("P1FormulaText", &Manager::P1FormulaText)
            .Field("Cal1FormulaText", &Manager::Cal1FormulaText)
            .Field("Cal1CurrentText", &Manager::Cal1CurrentText)
            .Field("P2LP", &Manager::P2LP)
            .Field("P2CLP", &Manager::P2CLP)
            .Field("P2FormulaText", &Manager::P2FormulaText)
            .Field("Cal2FormulaText", &Manager::Cal2FormulaText)
            .Field("Cal2CurrentText", &Manager::Cal2CurrentText)
            .Field("BGStatusText", &Manager::BGStatusText)  // read by no code
            .Field("cal1ftext", &Manager::cal1ftext)
            .Field("cal2ftext", &Manager::cal2ftext)
            .Field("TurnIconBText", &Manager::TurnIconBText)
            .Field("PhaseP1BText", &Manager::PhaseP1BText)
            .Field("PhaseP2BText", &Manager::PhaseP2BText)
            .Field("TimerMatch1BText", &Manager::TimerMatch1BText)
            .Field("TimerMatch2BText", &Manager::TimerMatch2BText)
            .Field("TimerAccum1BText", &Manager::TimerAccum1BText)
            .Field("TimerAccum2BText", &Manager::TimerAccum2BText)
            .Field("TimerTurn1BText", &Manager::TimerTurn1BText)
            .Field("TimerTurn2BText", &Manager::TimerTurn2BText)
            .Field("TimerStartBText", &Manager::TimerStartBText)
            .Field("MainCan", &Manager::MainCan)
            .Field("P1Cal", &Manager::P1Cal)
            .Field("P2Cal", &Manager::P2Cal)
            .Field("ResetCan", &Manager::ResetCan)
            .Field("Reset1Group", &Manager::Reset1Group)
            .Field("ResetRestartGroup", &Manager::ResetRestartGroup)
            .Field("MenuCan", &Manager::MenuCan)
            .Field("Cal1Can", &Manager::Cal1Can)
            .Field("Cal1ResetText", &Manager::Cal1ResetText)
            .Field("Cal1Text", &Manager::Cal1Text)
            .Field("Cal1FText", &Manager::Cal1FText)
            .Field("Cal2Can", &Manager::Cal2Can)
            .Field("Cal2ResetText", &Manager::Cal2ResetText)
            .Field("Cal2Text", &Manager::Cal2Text)
            .Field("Cal2FText", &Manager::Cal2FText)
            .Field("Counter1Can", &Manager::Counter1Can)
            .Field("Counter2Can", &Manager::Counter2Can)
            .Field("CounterScript", &Manager::CounterScript)
            .Field("TurnCan", &Manager::TurnCan)
            .Field("CoinCan", &Manager::CoinCan)
            .Field("TimerCan", &Manager::TimerCan)
            .Field("DiceCan", &Manager::DiceCan)
            .Field("LogCan", &Manager::LogCan)
            .Field("MatchCan", &Manager::MatchCan)
            .Field("P1BPGroup", &Manager::P1BPGroup)
            .Field("P1BMGroup", &Manager::P1BMGroup)
            .Field("P2BPGroup", &Manager::P2BPGroup)
            .Field("P2BMGroup", &Manager::P2BMGroup)
            .Field("ToolTurnOffB", &Manager::ToolTurnOffB)
            .Field("MatchP1S1", &Manager::MatchP1S1)
            .Field("MatchP1S2", &Manager::MatchP1S2)
            .Field("MatchP1S3", &Manager::MatchP1S3)
            .Field("MatchP1S4", &Manager::MatchP1S4)
            .Field("MatchP1S5", &Manager::MatchP1S5)
            .Field("MatchP2S1", &Manager::MatchP2S1)
            .Field("MatchP2S2", &Manager::MatchP2S2)
            .Field("MatchP2S3", &Manager::MatchP2S3)
            .Field("MatchP2S4", &Manager::MatchP2S4)
            .Field("MatchP2S5", &Manager::MatchP2S5)
            .Field("TurnIconP1BG", &Manager::TurnIconP1BG)
            .Field("TurnIconP2BG", &Manager::TurnIconP2BG)
            .Field("TurnIconB", &Manager::TurnIconB)
            .Field("PhaseP1MB", &Manager::PhaseP1MB)
            .Field("PhaseP1PB", &Manager::PhaseP1PB)
            .Field("PhaseP2MB", &Manager::PhaseP2MB)
            .Field("PhaseP2PB", &Manager::PhaseP2PB)
            .Field("LogParent", &Manager::LogParent)
            .Field("LogScrollbarValue", &Manager::LogScrollbarValue)  // read by no code
            .Field("UnhideToolB", &Manager::UnhideToolB)
            .Field("HideCount", &Manager::HideCount)
            .Field("P1LPArea", &Manager::P1LPArea)
            .Field("P2LPArea", &Manager::P2LPArea)
            .Field("Audio1", &Manager::Audio1)
            .Field("Audio2", &Manager::Audio2)
            .Field("Audio3", &Manager::Audio3)
            .Field("Audio4", &Manager::Audio4)
            .Field("Audio5", &Manager::Audio5)
            .Field("LanguageMan", &Manager::LanguageMan)  // read by no code
            .Field("LogCalPanPrefeb", &Manager::LogCalPanPrefeb)
            .Field("Timer1Pan", &Manager::Timer1Pan)
            .Field("Timer2Pan", &Manager::Timer2Pan)
            .Field("TimerMatch1Pan", &Manager::TimerMatch1Pan)
            .Field("TimerMatch2Pan", &Manager::TimerMatch2Pan)
            .Field("TimerTurn1Pan", &Manager::TimerTurn1Pan)
            .Field("TimerTurn2Pan", &Manager::TimerTurn2Pan)
            .Field("TimerAccum1Pan", &Manager::TimerAccum1Pan)
            .Field("TimerAccum2Pan", &Manager::TimerAccum2Pan)
            .Field("TimerTurn1PanTurn", &Manager::TimerTurn1PanTurn)
            .Field("TimerTurn2PanTurn", &Manager::TimerTurn2PanTurn)
            .Field("TimerTypeGroup", &Manager::TimerTypeGroup)
            .Field("TimerMatchGroup", &Manager::TimerMatchGroup)
            .Field("TimerTurnGroup", &Manager::TimerTurnGroup)
            .Field("TimerStartGroup", &Manager::TimerStartGroup)
            .Field("TimerResetGroup", &Manager::TimerResetGroup)
            .Field("cal1f", &Manager::cal1f)                            // painted from the model
            .Field("cal2f", &Manager::cal2f)                            // painted from the model
            .Field("TurnQty", &Manager::TurnQty)                        // painted from the model
            .Field("PhaseQty", &Manager::PhaseQty)                      // painted from the model
            .Field("MatchP1Qty", &Manager::MatchP1Qty)                  // painted from the model
            .Field("MatchP2Qty", &Manager::MatchP2Qty)                  // painted from the model
            .Field("MatchAudioQty", &Manager::MatchAudioQty)            // read by no code
            .Field("timermatchtimer", &Manager::timermatchtimer)        // painted from the model
            .Field("timer1accumtimer", &Manager::timer1accumtimer)      // painted from the model
            .Field("timer2accumtimer", &Manager::timer2accumtimer)      // painted from the model
            .Field("timer1turntimer", &Manager::timer1turntimer)        // painted from the model
            .Field("timer2turntimer", &Manager::timer2turntimer)        // painted from the model
            .Field("timer1turnMaxtimer", &Manager::timer1turnMaxtimer)  // painted from the model
            .Field("timer2turnMaxtimer", &Manager::timer2turnMaxtimer)  // painted from the model
            .Field("TimerMatchbool", &Manager::TimerMatchbool)          // painted from the model
            .Field("Timer1Accumbool", &Manager::Timer1Accumbool)        // painted from the model
            .Field("Timer2Accumbool", &Manager::Timer2Accumbool)        // painted from the model
            .Field("Timer1Turnbool", &Manager::Timer1Turnbool)          // painted from the model
            .Field("Timer2Turnbool", &Manager::Timer2Turnbool)          // painted from the model
            .Field("Timerbool", &Manager::Timerbool)                    // painted from the model
            .Static("p1lp", &Manager::p1lp)
            .Static("p2lp", &Manager::p2lp)
            .Static("cal1int", &Manager::cal1int)
            .Static("cal2int", &Manager::cal2int)
            .Static("logno", &Manager::logno)
            .Field("p1lpdiff", &Manager::p1lpdiff)  // read by no code
            .Field("p2lpdiff", &Manager::p2lpdiff)  // read by no code
            .Field("p1lpcur", &Manager::p1lpcur)    // read by no code
            .Field("p2lpcur", &Manager::p2lpcur)    // read by no code
            .Field("p1lpcurrent", &Manager::p1lpcurrent)
            .Field("p2lpcurrent", &Manager::p2lpcurrent)
            .Field("P1BNumber", &Manager::P1BNumber)  // read by no code
            .Field("P2BNumber", &Manager::P2BNumber)  // read by no code
            .Field("P1BC", &Manager::P1BC)            // read by no code
            .Field("P1BM", &Manager::P1BM)            // read by no code
            .Field("P1BM100", &Manager::P1BM100)      // read by no code
            .Field("P1BM200", &Manager::P1BM200)      // read by no code
            .Field("P1BM500", &Manager::P1BM500)      // read by no code
            .Field("P1BM1000", &Manager::P1BM1000)    // read by no code
            .Field("P1BP", &Manager::P1BP)            // read by no code
            .Field("P1BP100", &Manager::P1BP100)      // read by no code
            .Field("P1BP200", &Manager::P1BP200)      // read by no code
            .Field("P1BP500", &Manager::P1BP500)      // read by no code
            .Field("P1BP1000", &Manager::P1BP1000)    // read by no code
            .Field("P1BHalf", &Manager::P1BHalf)      // read by no code
            .Field("P1BTimes", &Manager::P1BTimes)    // read by no code
            .Field("P2BC", &Manager::P2BC)            // read by no code
            .Field("P2BM", &Manager::P2BM)            // read by no code
            .Field("P2BM100", &Manager::P2BM100)      // read by no code
            .Field("P2BM200", &Manager::P2BM200)      // read by no code
            .Field("P2BM500", &Manager::P2BM500)      // read by no code
            .Field("P2BM1000", &Manager::P2BM1000)    // read by no code
            .Field("P2BP", &Manager::P2BP)            // read by no code
            .Field("P2BP100", &Manager::P2BP100)      // read by no code
            .Field("P2BP200", &Manager::P2BP200)      // read by no code
            .Field("P2BP500", &Manager::P2BP500)      // read by no code
            .Field("P2BP1000", &Manager::P2BP1000)    // read by no code
            .Field("P2BHalf", &Manager::P2BHalf)      // read by no code
            .Field("P2BTimes", &Manager::P2BTimes)    // read by no code
            .Field("AudioClick", &Manager::AudioClick)
            .Field("AudioD5", &Manager::AudioD5)
            .Field("AudioMatch1", &Manager::AudioMatch1)
            .Field("AudioMatch2", &Manager::AudioMatch2)
            .Field("UndoBTool", &Manager::UndoBTool)
            .Field("P1PreviewMText", &Manager::P1PreviewMText)
            .Field("P1PreviewPText", &Manager::P1PreviewPText)
            .Field("P2PreviewMText", &Manager::P2PreviewMText)
            .Field("P2PreviewPText", &Manager::P2PreviewPText)
            .Field("AudioTimerWarn", &Manager::AudioTimerWarn)
            .Field("AudioTimerOver", &Manager::AudioTimerOver)
            .Field("TimerWarnQty", &Manager::TimerWarnQty)  // painted from the model
            .Field("ResumeBTool", &Manager::ResumeBTool)
            .Field("P1KeyHint", &Manager::P1KeyHint)
            .Field("P2KeyHint", &Manager::P2KeyHint)
            .Field("DuelOverCan", &Manager::DuelOverCan)
            .Field("DuelOverTitleText", &Manager::DuelOverTitleText)
            .Field("DuelOverText", &Manager::DuelOverText)
            .Field("DuelOverDetailText", &Manager::DuelOverDetailText)
            .Field("DuelOverNextText", &Manager::DuelOverNextText)
            .Field("DuelOverUndoText", &Manager::DuelOverUndoText)
            .Field("DuelOverCloseText", &Manager::DuelOverCloseText)
            .Handler("UpdateP1LP", &Manager::UpdateP1LP)
            .Handler("UpdateP2LP", &Manager::UpdateP2LP)
            .Handler("ResetRestartAllB", &Manager::ResetRestartAllB)
            .Handler("Audioc", &Manager::Audioc)
            .Handler("Audiod", &Manager::Audiod)
            .Handler("InputP1Number", &Manager::InputP1Number)
            .Handler("InputP1Minus", &Manager::InputP1Minus)
            .Handler("InputP1Plus", &Manager::InputP1Plus)
            .Handler("InputP1MinusNumber", &Manager::InputP1MinusNumber)
            .Handler("InputP1PlusNumber", &Manager::InputP1PlusNumber)
            .Handler("InputP1Divide2", &Manager::InputP1Divide2)
            .Handler("InputP1Times2", &Manager::InputP1Times2)
            .Handler("InputP1Clear", &Manager::InputP1Clear)
            .Handler("InputP1SwitchPToM", &Manager::InputP1SwitchPToM)
            .Handler("InputP1SwitchMToP", &Manager::InputP1SwitchMToP)
            .Handler("SwitchmaintoP1cal", &Manager::SwitchmaintoP1cal)
            .Handler("SwitchP1caltomain", &Manager::SwitchP1caltomain)
            .Handler("CancelP1cal", &Manager::CancelP1cal)
            .Handler("SwitchP1caltoP2cal", &Manager::SwitchP1caltoP2cal)
            .Handler("InputP2Number", &Manager::InputP2Number)
            .Handler("InputP2Minus", &Manager::InputP2Minus)
            .Handler("InputP2Plus", &Manager::InputP2Plus)
            .Handler("InputP2MinusNumber", &Manager::InputP2MinusNumber)
            .Handler("InputP2PlusNumber", &Manager::InputP2PlusNumber)
            .Handler("InputP2Divide2", &Manager::InputP2Divide2)
            .Handler("InputP2Times2", &Manager::InputP2Times2)
            .Handler("InputP2Clear", &Manager::InputP2Clear)
            .Handler("InputP2SwitchPToM", &Manager::InputP2SwitchPToM)
            .Handler("InputP2SwitchMToP", &Manager::InputP2SwitchMToP)
            .Handler("SwitchmaintoP2cal", &Manager::SwitchmaintoP2cal)
            .Handler("SwitchP2caltomain", &Manager::SwitchP2caltomain)
            .Handler("CancelP2cal", &Manager::CancelP2cal)
            .Handler("SwitchP2caltoP1cal", &Manager::SwitchP2caltoP1cal)
            .Handler("LogB", &Manager::LogB)
            .Handler("LogReset", &Manager::LogReset)
            .Handler("UndoB", &Manager::UndoB)
            .Handler("ResumeB", &Manager::ResumeB)
            .Handler("DuelOverNextB", &Manager::DuelOverNextB)
            .Handler("DuelOverCloseB", &Manager::DuelOverCloseB)
            .Handler("OffUpToolCan", &Manager::OffUpToolCan)
            .Handler("OffDownToolCan", &Manager::OffDownToolCan)
            .Handler("MainToolOffB", &Manager::MainToolOffB)
            .Handler("ResetB", &Manager::ResetB)
            .Handler("Reset1B", &Manager::Reset1B)
            .Handler("ResetRestarB", &Manager::ResetRestarB)
            .Handler("Reset8000B", &Manager::Reset8000B)
            .Handler("ResetBase", &Manager::ResetBase)
            .Handler("RebootB", &Manager::RebootB)
            .Handler("HideB", &Manager::HideB)
            .Handler("HideLPArea", &Manager::HideLPArea)
            .Handler("UnhideLPArea", &Manager::UnhideLPArea)
            .Handler("UnhideB", &Manager::UnhideB)
            .Handler("MenuB", &Manager::MenuB)
            .Handler("SwitchMenutomain", &Manager::SwitchMenutomain)
            .Handler("TurnB", &Manager::TurnB)
            .Handler("TurnP1B", &Manager::TurnP1B)
            .Handler("TurnP2B", &Manager::TurnP2B)
            .Handler("TurnAdd", &Manager::TurnAdd)
            .Handler("TurnMinus", &Manager::TurnMinus)
            .Handler("TurnP1Reset", &Manager::TurnP1Reset)
            .Handler("TurnP2Reset", &Manager::TurnP2Reset)
            .Handler("TurnOff", &Manager::TurnOff)
            .Handler("PhaseB", &Manager::PhaseB)
            .Handler("PhaseAdd", &Manager::PhaseAdd)
            .Handler("PhaseMinus", &Manager::PhaseMinus)
            .Handler("PhaseP1", &Manager::PhaseP1)
            .Handler("PhaseP2", &Manager::PhaseP2)
            .Handler("Phaseupdate", &Manager::Phaseupdate)
            .Handler("TimerB", &Manager::TimerB)
            .Handler("TimerMatchB", &Manager::TimerMatchB)
            .Handler("TimerAccumB", &Manager::TimerAccumB)
            .Handler("TimerTurnB", &Manager::TimerTurnB)
            .Handler("TimerPan1Update", &Manager::TimerPan1Update)
            .Handler("TimerPan2Update", &Manager::TimerPan2Update)
            .Handler("TimerMatchPB", &Manager::TimerMatchPB)
            .Handler("TimerMatchMB", &Manager::TimerMatchMB)
            .Handler("TimerTurnPB", &Manager::TimerTurnPB)
            .Handler("TimerTurnMB", &Manager::TimerTurnMB)
            .Handler("TimerStartB", &Manager::TimerStartB)
            .Handler("TimerPanB", &Manager::TimerPanB)
            .Handler("TimerTurnSwitch", &Manager::TimerTurnSwitch)
            .Handler("TimerResetB", &Manager::TimerResetB)
            .Handler("TimerMatchUpdate", &Manager::TimerMatchUpdate)
            .Handler("Timer1AccumUpdate", &Manager::Timer1AccumUpdate)
            .Handler("Timer2AccumUpdate", &Manager::Timer2AccumUpdate)
            .Handler("Timer1TurnUpdate", &Manager::Timer1TurnUpdate)
            .Handler("Timer2TurnUpdate", &Manager::Timer2TurnUpdate)
            .Handler("MatchB", &Manager::MatchB)
            .Handler("MatchP1Add", &Manager::MatchP1Add)
            .Handler("MatchP2Add", &Manager::MatchP2Add)
            .Handler("MatchP1Minus", &Manager::MatchP1Minus)
            .Handler("MatchP2Minus", &Manager::MatchP2Minus)
            .Handler("MatchOff", &Manager::MatchOff)
            .Handler("Matchupdate", &Manager::Matchupdate)
            .Handler("Cal1B", &Manager::Cal1B)
            .Handler("Cal2B", &Manager::Cal2B)
            .Handler("Cal1OffB", &Manager::Cal1OffB)
            .Handler("Cal2OffB", &Manager::Cal2OffB)
            .Handler("Cal1DoneB", &Manager::Cal1DoneB)
            .Handler("Cal2DoneB", &Manager::Cal2DoneB)
            .Handler("InputCal1Number", &Manager::InputCal1Number)
            .Handler("InputCal2Number", &Manager::InputCal2Number)
            .Handler("InputCal1Minus", &Manager::InputCal1Minus)
            .Handler("InputCal1Plus", &Manager::InputCal1Plus)
            .Handler("InputCal2Minus", &Manager::InputCal2Minus)
            .Handler("InputCal2Plus", &Manager::InputCal2Plus)
            .Handler("Cal1update", &Manager::Cal1update)
            .Handler("Cal2update", &Manager::Cal2update)
            .Handler("CalOff", &Manager::CalOff)
            .Handler("CalOffB", &Manager::CalOffB)
            .Handler("Counter1B", &Manager::Counter1B)
            .Handler("Counter2B", &Manager::Counter2B)
            .Handler("CounterCanOff", &Manager::CounterCanOff)
            .Handler("CoinB", &Manager::CoinB)
            .Handler("SwitchCointomain", &Manager::SwitchCointomain)
            .Handler("DiceB", &Manager::DiceB)
            .Handler("SwitchDicetomain", &Manager::SwitchDicetomain)
            // The whole duel is process-wide: a restart starts a new one.
            .ResetProcessWide([] { CurrentDuel() = Duel{}; })
            .Build();
    // The reference stays valid after the call because info has static storage, so callers need
    // not copy it, and const keeps them from changing the table through it. The reset lambda
    // captures nothing and calls CurrentDuel() only when it is run, so building the table does not
    // touch the duel. When run, it assigns a fresh Duel over the existing one: the object stays
    // where it is and its contents are replaced, both calculators' totals and signs among them. It
    // repaints no labels itself.
    return info;
}

}  // namespace duelboard

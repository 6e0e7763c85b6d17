// Win marks: up to five won duels per player, each added or removed with a
// sound of its own.
#include "duel/manager.h"

namespace duelboard {

namespace {

constexpr std::int32_t kMostMarks = Duel::kMostMarks;

// Counts move by one or drop to 0, so only the mark at the count and the one
// just above it can be out of step.
void UpdateMarks(std::int32_t count, Object* const (&marks)[kMostMarks]) {
    if (count == 0) {
        for (Object* mark : marks) mark->SetActive(false);
    }
    for (std::int32_t n = 1; n < kMostMarks; ++n) {
        if (count == n) {
            marks[n - 1]->SetActive(true);
            marks[n]->SetActive(false);
        }
    }
    if (count == kMostMarks) marks[kMostMarks - 1]->SetActive(true);
}

void Add(std::int32_t* count, Manager& m) {
    if (*count <= kMostMarks - 1) {
        *count += 1;
        m.Matchupdate();
    }
    // From its start even while it still sounds, and also at the limit, so
    // that every press is heard.
    m.AudioMatch2->Play();
}

void Remove(std::int32_t* count, Manager& m) {
    if (*count > 0) {
        *count -= 1;
        m.Matchupdate();
    }
    m.AudioMatch1->Play();
}

}  // namespace

void Manager::MatchB() {
    if (MatchCan->ActiveInHierarchy()) {
        MatchCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
    } else {
        MatchCan->SetActive(true);
        OffUpToolCan();
        CounterCanOff();
        TurnCan->SetActive(false);
        TimerCan->SetActive(false);
        LogCan->SetActive(false);
        ToolTurnOffB->SetActive(true);
    }
    Audioc();
}

void Manager::MatchP1Add() { Add(&D().marks[0], *this); }
void Manager::MatchP2Add() { Add(&D().marks[1], *this); }
void Manager::MatchP1Minus() { Remove(&D().marks[0], *this); }
void Manager::MatchP2Minus() { Remove(&D().marks[1], *this); }

void Manager::MatchOff() {
    D().marks = {0, 0};
    Matchupdate();
    MatchCan->SetActive(false);
    ToolTurnOffB->SetActive(false);
}

void Manager::Matchupdate() {
    UpdateMarks(D().marks[0], {MatchP1S1, MatchP1S2, MatchP1S3, MatchP1S4, MatchP1S5});
    UpdateMarks(D().marks[1], {MatchP2S1, MatchP2S2, MatchP2S3, MatchP2S4, MatchP2S5});
    Mirror();
}

}  // namespace duelboard

// The five sound switches and the all-sounds switch. A sound is on while its
// holder is shown: every cue of the group sits below it, so hiding it
// silences the whole group at once.
#include "menu/menu.h"

namespace duelboard {

MenuCS::SoundGroup MenuCS::GroupOf(std::int32_t n) const {
    switch (n) {
        case 1: return {key::Sound, AMClick, AMClickSImage};
        case 2: return {key::Sound2, AMLP, AMLPSImage};
        case 3: return {key::Sound3, AMCD, AMCDSImage};
        case 4: return {key::Sound4, AMCC, AMCCSImage};
        default: return {key::Sound5, AMM, AMMSImage};
    }
}

void MenuCS::MarkSoundOff(std::int32_t n) {
    const SoundGroup g = GroupOf(n);
    g.holder->SetActive(false);
    g.offMark->SetActive(true);
}

void MenuCS::SwitchSoundOn(std::int32_t n) {
    const SoundGroup g = GroupOf(n);
    g.holder->SetActive(true);
    g.offMark->SetActive(false);
    Write(Store(), g.key, 0);
}

bool MenuCS::AllSoundsMarkedOff() const {
    for (std::int32_t n = 1; n <= 5; ++n) {
        if (!GroupOf(n).offMark->ActiveInHierarchy()) return false;
    }
    return true;
}

void MenuCS::MSEB(std::int32_t msbq) {
    if (msbq >= 1 && msbq <= 5) {
        if (GroupOf(msbq).offMark->ActiveInHierarchy()) {
            SwitchSoundOn(msbq);
        } else {
            MSSOffB(msbq);
            Write(Store(), GroupOf(msbq).key, 1);
        }
        SEStatus();
        Audioc();
        return;
    }
    // Every sound comes on only when every sound is off; with any one on,
    // the switch turns them all off.
    if (AllSoundsMarkedOff()) {
        for (std::int32_t n = 1; n <= 5; ++n) SwitchSoundOn(n);
        MSESImage->SetActive(false);
        Audioc();
    } else {
        MSSOffB(6);
        for (std::int32_t n = 1; n <= 5; ++n) Write(Store(), GroupOf(n).key, 1);
        MSESImage->SetActive(true);
    }
    SEStatus();
    Audioc();
}

void MenuCS::MSSOffB(std::int32_t msoffq) {
    if (msoffq >= 1 && msoffq <= 5) {
        MarkSoundOff(msoffq);
    } else if (msoffq == 6) {
        for (std::int32_t n = 1; n <= 5; ++n) MarkSoundOff(n);
    }
    SEStatus();
}

void MenuCS::SEStatus() { MSESImage->SetActive(AllSoundsMarkedOff()); }

}  // namespace duelboard

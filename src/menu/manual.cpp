/*
 * Shows one manual page at a time by switching objects on and off. A page button's handler calls
 * ShowPage, which lets ManualPage hide everything and show the page with its text in the stored
 * language, then adds the shared part and records the position for ManualBack. Index p means the
 * same page in MP and the four text lists, while MB is reached through kSharedPartOf.
 */
#include "menu/manual.h"

#include "platform/scene.h"
#include "settings/pref_keys.h"
#include "settings/text_language.h"

namespace duelboard {

namespace {

// The shared part each page shows.
constexpr std::int32_t kSharedPartOf[Manual::kPages] = {0, 1, 1, 1, 0, 0, 2, 2, 2, 3, 4, 5, 5, 5, 6};

// Entry i of a page list; lists the layout left short read as missing.
Object* Entry(const std::vector<Object*>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)];
}

// Accepts null, so callers can pass on what Entry returns unchecked.
void SetShown(Object* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

}  // namespace

const ClassInfo& Manual::Info() {
    static const ClassInfo info = ClassBuilder<Manual>("Manual")
                                      .Field("MB", &Manual::MB)
                                      .Field("MP", &Manual::MP)
                                      .Field("MEN", &Manual::MEN)
                                      .Field("MCT", &Manual::MCT)
                                      .Field("MCS", &Manual::MCS)
                                      .Field("MJP", &Manual::MJP)
                                      .Field("page", &Manual::page)
                                      .Handler("ManualPage", &Manual::ManualPage)
                                      .Handler("ManualP0", &Manual::ManualP0)
                                      .Handler("ManualP1B", &Manual::ManualP1B)
                                      .Handler("ManualP2B", &Manual::ManualP2B)
                                      .Handler("ManualP3B", &Manual::ManualP3B)
                                      .Handler("ManualP4B", &Manual::ManualP4B)
                                      .Handler("ManualP5B", &Manual::ManualP5B)
                                      .Handler("ManualP6B", &Manual::ManualP6B)
                                      .Handler("ManualP7B", &Manual::ManualP7B)
                                      .Handler("ManualP8B", &Manual::ManualP8B)
                                      .Handler("ManualP9B", &Manual::ManualP9B)
                                      .Handler("ManualP10B", &Manual::ManualP10B)
                                      .Handler("ManualP11B", &Manual::ManualP11B)
                                      .Handler("ManualP12B", &Manual::ManualP12B)
                                      .Handler("ManualP13B", &Manual::ManualP13B)
                                      .Handler("ManualP14B", &Manual::ManualP14B)
                                      .Handler("ManualBack", &Manual::ManualBack)
                                      .Handler("ManualCloseB", &Manual::ManualCloseB)
                                      .Handler("ManualOffB", &Manual::ManualOffB)
                                      .Build();
    return info;
}

// Hides every page, text and shared part but keeps the object and its page number, so ManualBack
// still works afterwards. All four text lists are cleared because the stored language may have
// changed since the visible text was shown.
void Manual::ManualCloseB() {
    for (std::int32_t p = 0; p < kPages; ++p) {
        SetShown(Entry(MEN, p), false);
        SetShown(Entry(MCT, p), false);
        SetShown(Entry(MCS, p), false);
        SetShown(Entry(MJP, p), false);
        SetShown(Entry(MP, p), false);
    }
    for (std::int32_t b = 0; b < kSharedParts; ++b) SetShown(Entry(MB, b), false);
}

// Shows the page and its text only: the shared parts end up hidden and the page number stays as it
// was. The range check comes before the hiding, so a bad number leaves the current page visible.
void Manual::ManualPage(std::int32_t p) {
    if (p < 0 || p >= kPages) return;
    ManualCloseB();
    SetShown(Entry(MP, p), true);
    // Read at every page turn, so a copy shows the language stored now.
    const std::vector<Object*>* texts = &MEN;
    // Any column other than these three keeps the MEN texts.
    switch (ColumnFor(Read(Store(), key::Language))) {
        case kTraditionalText: texts = &MCT; break;
        case kSimplifiedText: texts = &MCS; break;
        case kJapaneseText: texts = &MJP; break;
        default: break;
    }
    SetShown(Entry(*texts, p), true);
}

void Manual::ShowPage(std::int32_t p) {
    // Checked here as well as in ManualPage, because p also indexes kSharedPartOf and sets the
    // page number below.
    if (p < 0 || p >= kPages) return;
    ManualPage(p);
    // Must follow ManualPage, which hides all shared parts. Page 9, for example, shows part 3.
    SetShown(Entry(MB, kSharedPartOf[p]), true);
    // Stored one higher than the index, which leaves 0 to mean that no page has been opened yet.
    page = p + 1;
}

// The number in each handler's name is the page index, so ManualP9B opens the tenth page and
// stores 10.
void Manual::ManualP0() { ShowPage(0); }
void Manual::ManualP1B() { ShowPage(1); }
void Manual::ManualP2B() { ShowPage(2); }
void Manual::ManualP3B() { ShowPage(3); }
void Manual::ManualP4B() { ShowPage(4); }
void Manual::ManualP5B() { ShowPage(5); }
void Manual::ManualP6B() { ShowPage(6); }
void Manual::ManualP7B() { ShowPage(7); }
void Manual::ManualP8B() { ShowPage(8); }
void Manual::ManualP9B() { ShowPage(9); }
void Manual::ManualP10B() { ShowPage(10); }
void Manual::ManualP11B() { ShowPage(11); }
void Manual::ManualP12B() { ShowPage(12); }
void Manual::ManualP13B() { ShowPage(13); }
void Manual::ManualP14B() { ShowPage(14); }

// Back walks across section borders too: from a section's first page it
// opens the last page of the section before. Only the very first page, or
// a copy that never showed one, closes the manual.
void Manual::ManualBack() {
    // With index 4 open, page is 5, so this opens index 3 and page becomes 4. At page 1 the index
    // would be -1, which ShowPage ignores, so that case goes to the closing branch.
    if (page >= 2 && page <= kPages) {
        ShowPage(page - 2);
    } else {
        ManualOffB();
    }
}

// Destroys the object this component belongs to, unlike ManualCloseB, which only hides its
// contents.
void Manual::ManualOffB() { GetScene().Destroy(&GameObject()); }

}  // namespace duelboard

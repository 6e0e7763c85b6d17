// The manual: paging, going back, closing and the language of its pages, on
// copies of the app's own manual template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "menu/manual.h"
#include "menu/menu.h"
#include "platform/scene.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

class ManualPages : public AppTest {
protected:
    // Leaves the menu closed; the two tests that need it open call MenuB() themselves.
    void SetUp() override { Launch(); }

    // A fresh copy of the template, as a section button makes one.
    Manual& Open() {
        Object* tpl = scene().FindPath("ManualPan", true);
        EXPECT_NE(tpl, nullptr);
        Object* copy = scene().Instantiate(*tpl, scene().Root());
        // The reference lives only as long as the copy. Tests that close it with ManualBack() take
        // GameObject() first and then ask only that object whether it still exists.
        return *dynamic_cast<Manual*>(copy->FindBehaviour("Manual"));
    }
    static std::vector<int> ShownEntries(const std::vector<Object*>& list) {
        std::vector<int> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->ActiveSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    // What the copy shows: "page P in LANG with shared part B", or a
    // description of the mix when more or less than one of each is shown.
    static std::string Showing(const Manual& m) {
        std::string languages;
        int page = -1;
        int texts = 0;
        const std::pair<const char*, const std::vector<Object*>*> lists[] = {
            {"EN", &m.MEN}, {"CT", &m.MCT}, {"CS", &m.MCS}, {"JP", &m.MJP}};
        for (const auto& [name, list] : lists) {
            for (int i : ShownEntries(*list)) {
                languages += name;
                // Holds the last entry seen, so it means something only when exactly one text is
                // shown, which is checked before it is used.
                page = i;
                ++texts;
            }
        }
        const std::vector<int> parts = ShownEntries(m.MP), shared = ShownEntries(m.MB);
        if (texts == 0 && parts.empty() && shared.empty()) return "nothing";
        // A page is right only when one text and one page part are shown and their numbers agree.
        // The shared part has a numbering of its own and is reported, not compared.
        if (texts != 1 || parts.size() != 1 || shared.size() != 1 || parts[0] != page) {
            return "a mix: " + std::to_string(texts) + " texts, " + std::to_string(parts.size()) + " page parts, " +
                   std::to_string(shared.size()) + " shared parts";
        }
        return "page " + std::to_string(page) + " in " + languages + " with shared part " + std::to_string(shared[0]);
    }
};

TEST_F(ManualPages, TheTemplateHoldsFifteenPagesInFourLanguagesAndSevenSharedParts) {
    Manual& m = Open();
    for (const auto* list : {&m.MP, &m.MEN, &m.MCT, &m.MCS, &m.MJP}) EXPECT_EQ(list->size(), 15u);
    EXPECT_EQ(m.MB.size(), 7u);
    // The member is a count, one more than the page shown, so 0 means that no page has been shown
    // yet.
    EXPECT_EQ(m.page, 0);
    EXPECT_EQ(Showing(m), "nothing");
}

TEST_F(ManualPages, EachPageShowsAloneWithItsSharedPart) {
    // Indexed by page. Several pages use one shared part: pages 1 to 3 have part 1, while part 0
    // comes back at pages 4 and 5.
    const int shared[15] = {0, 1, 1, 1, 0, 0, 2, 2, 2, 3, 4, 5, 5, 5, 6};
    Manual& m = Open();
    m.ManualP0();
    EXPECT_EQ(Showing(m), "page 0 in EN with shared part 0");
    // Forward with each page's own next button, as a reader does.
    for (int p = 1; p < 15; ++p) {
        // The loop keeps the last child that has a button, so a page with more than one must have
        // its next button last.
        Object* next = nullptr;
        for (Object* c : m.MP[static_cast<std::size_t>(p - 1)]->Children()) {
            if (c->GetButton() != nullptr) next = c;
        }
        ASSERT_NE(next, nullptr) << "page " << p - 1 << " has no next button";
        ASSERT_TRUE(app->Press(next));
        EXPECT_EQ(Showing(m), "page " + std::to_string(p) + " in EN with shared part " + std::to_string(shared[p]));
        EXPECT_EQ(m.page, p + 1);
    }
    // Closing this way hides all the parts but keeps the copy, unlike ManualBack() on the first
    // page, which destroys it.
    m.ManualCloseB();
    EXPECT_EQ(Showing(m), "nothing");
    EXPECT_TRUE(m.GameObject().Exists());
}

TEST_F(ManualPages, BackWalksIntoEarlierSectionsAndClosesFromTheFirstPage) {
    Manual& m = Open();
    // After page 6 the count is 7, and going back shows page 5: back follows the page numbers,
    // count minus two, not the sections. So from page 4, where a section starts, it goes on to
    // page 3.
    m.ManualP5B();
    m.ManualP6B();
    const int expected[] = {5, 4, 3, 2, 1, 0};
    for (int p : expected) {
        m.ManualBack();
        EXPECT_EQ(Showing(m),
                  "page " + std::to_string(p) + " in EN with shared part " + std::to_string(p == 0 || p >= 4 ? 0 : 1));
    }
    // Taken before the call, as ManualBack() destroys the copy together with the Manual behind
    // `m`.
    Object& copy = m.GameObject();
    m.ManualBack();
    EXPECT_FALSE(copy.Exists());

    // A copy that never showed a page closes at once too.
    Manual& fresh = Open();
    Object& freshCopy = fresh.GameObject();
    fresh.ManualBack();
    EXPECT_FALSE(freshCopy.Exists());
}

TEST_F(ManualPages, TheLanguageIsReadAgainAtEveryPageTurn) {
    struct Case {
        std::int32_t stored;
        const char* language;
    } cases[] = {{0, "EN"}, {1, "EN"}, {2, "CT"}, {3, "CS"}, {4, "JP"}, {9, "EN"}};
    Manual& m = Open();
    m.ManualP11B();
    // From the second case on, page 12 is turned to while it is already shown, so a turn has to
    // hide the former language's text even when the page stays the same. 0, 1 and the unknown 9
    // give English.
    for (const Case& c : cases) {
        Write(*store, key::Language, c.stored);
        m.ManualP12B();
        EXPECT_EQ(Showing(m), std::string("page 12 in ") + c.language + " with shared part 5") << c.stored;
    }
    // The open page itself does not follow a later switch.
    Write(*store, key::Language, 4);
    m.ManualP12B();
    Write(*store, key::Language, 2);
    EXPECT_EQ(Showing(m), "page 12 in JP with shared part 5");
}

TEST_F(ManualPages, APageNumberOutsideTheManualChangesNothing) {
    Manual& m = Open();
    m.ManualP9B();
    // 15 is one past the last page, and adding one to 2147483647 for the count would overflow.
    for (std::int32_t bad : {-1, 15, 2147483647}) {
        m.ManualPage(bad);
        EXPECT_EQ(Showing(m), "page 9 in EN with shared part 3") << bad;
    }
    m.page = 99;  // a count no page writes: back closes rather than turning to it
    Object& copy = m.GameObject();
    m.ManualBack();
    EXPECT_FALSE(copy.Exists());
}

TEST_F(ManualPages, ASectionButtonOpensOneFreshCopyAtItsFirstPage) {
    const struct {
        const char* button;
        int page;
        int shared;
    } cases[] = {{"Section1B", 0, 0}, {"Section2B", 4, 0},  {"Section3B", 5, 0},
                 {"Section4B", 9, 3}, {"Section5B", 10, 4}, {"Section6B", 11, 5}};
    MenuCS& menu = *scene().Find<MenuCS>();
    manager().MenuB();
    menu.MManualB();
    Object* earlier = nullptr;
    for (const auto& c : cases) {
        Tick(1.0f);  // the click before plays out
        const int clicks = menu.AudioClick->Plays();
        Press(c.button);
        // The copy that was open gives way, so two never stack.
        if (earlier != nullptr) {
            EXPECT_FALSE(earlier->Exists()) << c.button;
        }
        // An ASSERT, because the next line takes the first child without looking.
        ASSERT_EQ(menu.ParentCan->Children().size(), 1u) << c.button;
        Object* copy = menu.ParentCan->Children()[0];
        const Manual& m = *dynamic_cast<Manual*>(copy->FindBehaviour("Manual"));
        EXPECT_EQ(Showing(m), "page " + std::to_string(c.page) + " in EN with shared part " + std::to_string(c.shared));
        EXPECT_EQ(m.page, c.page + 1);
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->Position().x, menu.ParentCan->Position().x);
        EXPECT_EQ(copy->Position().y, menu.ParentCan->Position().y);
        EXPECT_EQ(menu.AudioClick->Plays(), clicks + 1) << c.button;
        // Kept beyond the life of the copy, so the next round may only ask it whether it exists.
        earlier = copy;
    }
    for (Object* c : earlier->Children()) {
        if (c->Name() == "Close") {
            EXPECT_TRUE(app->Press(c));
        }
    }
    EXPECT_TRUE(menu.ParentCan->Children().empty());
}

TEST_F(ManualPages, AnotherMenuEntryClosesTheOpenManual) {
    MenuCS& menu = *scene().Find<MenuCS>();
    manager().MenuB();
    int entries = 0;
    for (Object* entry : scene().FindPath("MenuCan/Entries")->Children()) {
        if (entry->GetButton() == nullptr) continue;
        ++entries;
        // The manual is opened anew for each entry, because the entry before has closed it. The
        // count of 1 below proves that it is open, so that finding none afterwards means
        // something.
        menu.MManualB();
        Press("Section2B");
        ASSERT_EQ(menu.ParentCan->Children().size(), 1u);
        EXPECT_TRUE(app->Press(entry)) << entry->Name();
        EXPECT_TRUE(menu.ParentCan->Children().empty()) << entry->Name() << " left the manual open";
        EXPECT_EQ(scene().Find<Manual>(), nullptr) << entry->Name();
    }
    // Keeps the test from passing on a list with few buttons or none.
    EXPECT_GE(entries, 12);
}

}  // namespace
}  // namespace duelboard::testing

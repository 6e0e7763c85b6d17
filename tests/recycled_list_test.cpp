// A recycled list: a list of many items inside a scroll view holds objects
// only for the items in sight, each standing and reading where its item
// would, however long the list and wherever it is scrolled.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/layout.h"
#include "platform/pref_store.h"
#include "platform/scene.h"

namespace duelboard {
namespace {

// A 100-unit view over rows 20 units high: five in sight.
const char* const kLayout = R"({"screen": "Rows", "size": [400, 400], "objects": [
    {"path": "View", "scroll": true, "rect": {"size": [200, 100]}},
    {"path": "View/List", "stack": 20, "rect": {"anchors": [0, 1, 1, 1], "pivot": [0.5, 1], "offsets": [0, -100, 0, -100]}},
    {"path": "Hint", "when": {"empty": "View/List"}}],
  "templates": [
    {"path": "Row", "rect": {"anchors": [0, 1, 1, 1], "pivot": [0.5, 1], "size": [0, 20]}},
    {"path": "Row/Text", "label": {"text": ""}}]})";

constexpr float kStep = 20;
// Five rows in sight, one more while a row is cut at each edge, and the
// rows kept beside the view.
constexpr std::size_t kMostRows = 5 + 1 + 2 * RecycledList::kBeside;

struct Rows {
    Rows() {
        layout = Layout::Parse(kLayout, "rows.json", &error);
        if (!layout) return;
        scene = layout->Build(Services{store.get(), &screen, &random, nullptr}, {}, &error);
        if (!scene) return;
        view = scene->FindPath("View");
        listObject = scene->FindPath("View/List");
        list = &scene->Recycle(listObject, *scene->FindPath("Row", true), [this](Object& row, std::size_t item) {
            row.Children().front()->GetLabel()->SetText(std::to_string(item));
            ++fills;
        });
    }
    const std::vector<Object*>& Children() const { return listObject->Children(); }
    // Every row reads its item and stands where its item would: `item`
    // steps below the list's upper edge.
    void ExpectRowsInPlace(const std::string& where) const {
        const float top = listObject->Position().y + listObject->RectSize().y * (1 - listObject->Rect().pivot.y);
        for (std::size_t k = 0; k < Children().size(); ++k) {
            const Object* row = Children()[k];
            const std::size_t item = list->First() + k;
            EXPECT_EQ(row->Children().front()->GetLabel()->Text(), std::to_string(item)) << where << ", row " << k;
            EXPECT_NEAR(row->Position().y, top - static_cast<float>(item) * kStep, 1e-2f) << where << ", row " << k;
        }
    }
    // The items the view shows, from the list's place in it.
    std::pair<float, float> ItemsInSight() const {
        const float viewTop = view->Position().y + view->RectSize().y * 0.5f;
        const float listTop = listObject->Position().y + listObject->RectSize().y * (1 - listObject->Rect().pivot.y);
        const float first = (listTop - viewTop) / kStep;
        return {first, first + view->RectSize().y / kStep};
    }
    void ExpectInSightHeld(const std::string& where) const {
        const auto [first, last] = ItemsInSight();
        EXPECT_LE(static_cast<float>(list->First()), first) << where;
        EXPECT_GE(static_cast<float>(list->First() + Children().size()),
                  std::min(last, static_cast<float>(list->Count())))
            << where;
        EXPECT_LE(Children().size(), kMostRows) << where;
    }

    std::unique_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{400, 400};
    Random random{1};
    std::string error;
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<Scene> scene;
    Object* view = nullptr;
    Object* listObject = nullptr;
    RecycledList* list = nullptr;
    int fills = 0;
};

TEST(RecycledList, HoldsTheRowsInSightAtAnyLengthWithTheNewestEndShowing) {
    Rows r;
    ASSERT_TRUE(r.scene) << r.error;
    EXPECT_TRUE(r.scene->FindPath("Hint")->ActiveInHierarchy()) << "no items, no rows";
    for (const std::size_t count : {3u, 5u, 6u, 1000u, 100000u}) {
        const std::string where = std::to_string(count) + " items";
        r.list->SetCount(count);
        EXPECT_EQ(r.listObject->RectSize().y, kStep * static_cast<float>(count)) << where;
        r.ExpectRowsInPlace(where);
        r.ExpectInSightHeld(where);
        EXPECT_EQ(r.list->First() + r.Children().size(), count) << where << ": the newest item has its row";
        EXPECT_FALSE(r.scene->FindPath("Hint")->ActiveInHierarchy()) << where;
    }
    float from = 0, to = 0;
    ASSERT_TRUE(r.view->ShownSpan(&from, &to)) << "the scroll bar goes by the count";
    EXPECT_NEAR(to - from, 100.0f / (kStep * 100000), 1e-6f);
    EXPECT_EQ(to, 1.0f);
    r.list->SetCount(2);
    r.ExpectRowsInPlace("shrunk to 2");
    EXPECT_EQ(r.Children().size(), 2u);
    r.list->SetCount(0);
    EXPECT_TRUE(r.Children().empty());
    EXPECT_TRUE(r.scene->FindPath("Hint")->ActiveInHierarchy());
}

// Scrolling binds the same row objects to other items: no object is made
// or removed, and only rows that come into sight are painted.
TEST(RecycledList, ScrollingRebindsTheSameRowsToTheItemsNowInSight) {
    Rows r;
    ASSERT_TRUE(r.scene) << r.error;
    r.list->SetCount(100000);
    const std::set<Object*> rows(r.Children().begin(), r.Children().end());
    const struct {
        float by;
        const char* what;
    } steps[] = {{10, "half a row back"},   {20, "one row more"},     {1e9f, "to the first item"},
                 {-30, "a row and a half"}, {-1e6f, "far down"},      {-123457, "by an odd amount"},
                 {-1e9f, "to the newest"},  {400, "four views back"}, {1e7f, "to the first again"}};
    for (const auto& s : steps) {
        const int fillsBefore = r.fills;
        r.view->ScrollBy(s.by);
        r.ExpectRowsInPlace(s.what);
        r.ExpectInSightHeld(s.what);
        EXPECT_EQ(std::set<Object*>(r.Children().begin(), r.Children().end()), rows) << s.what;
        EXPECT_LE(r.fills - fillsBefore, static_cast<int>(kMostRows)) << s.what;
    }
    EXPECT_EQ(r.list->First(), 0u);
    const int fillsBefore = r.fills;
    r.view->ScrollBy(-10);
    EXPECT_EQ(r.fills, fillsBefore) << "a scroll within the rows held paints none";

    // An item added while scrolled back brings the newest end back.
    r.list->SetCount(100001);
    EXPECT_EQ(r.list->First() + r.Children().size(), 100001u);
    r.ExpectRowsInPlace("one item more");
}

// The rows in sight follow the view's own size, whatever placed it: a
// taller view gets more rows at the next frame, a shorter one fewer.
TEST(RecycledList, AViewOfAnotherSizeHoldsRowsForWhatItNowShows) {
    Rows r;
    ASSERT_TRUE(r.scene) << r.error;
    r.list->SetCount(1000);
    r.view->ScrollBy(5000);
    for (const float height : {300.0f, 40.0f, 100.0f}) {
        const std::string where = "a view " + std::to_string(static_cast<int>(height)) + " high";
        RectSpec rect = r.view->Rect();
        rect.offsetMin.y = -height / 2;
        rect.offsetMax.y = height / 2;
        r.view->SetRect(rect);
        r.scene->Tick(0.02f);
        r.ExpectRowsInPlace(where);
        const auto [first, last] = r.ItemsInSight();
        EXPECT_LE(static_cast<float>(r.list->First()), first) << where;
        EXPECT_GE(static_cast<float>(r.list->First() + r.Children().size()), last) << where;
        EXPECT_LE(r.Children().size(), static_cast<std::size_t>(height / kStep) + 1 + 2 * RecycledList::kBeside)
            << where;
    }
}

}  // namespace
}  // namespace duelboard

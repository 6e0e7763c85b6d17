#pragma once
// A list whose items are data kept elsewhere (the duel log's entries in the
// model): only the items in sight of its scroll view, and a few beside them,
// are screen objects, copies of one row template bound again to other items
// as the list scrolls. So the list costs its rows in sight in objects and
// memory, however many items it holds, and scrolling to any place of it
// fills a few rows.
//
// The list object is a stack (its `stack` is the height of an item) inside
// a scroll view. Its height is kept at the item count times that, so the
// view's offset, its newest end and its scroll bar work from the count; its
// children are the rows, in the order of their items, the first showing item
// `First()` (the list's stack start), so every row stands where its item
// would.
#include <cstddef>
#include <functional>
#include <utility>

namespace duelboard {

class Object;
class Scene;

class RecycledList {
public:
    // Paints a row object for an item: it may show another item before.
    using Fill = std::function<void(Object& row, std::size_t item)>;

    RecycledList(Scene& scene, Object& list, const Object& rowTemplate, Fill fill);
    RecycledList(const RecycledList&) = delete;
    RecycledList& operator=(const RecycledList&) = delete;

    void SetFill(Fill fill) { fill_ = std::move(fill); }
    Object& List() const { return *list_; }
    std::size_t Count() const { return count_; }
    // The item the first row shows.
    std::size_t First() const { return first_; }

    // The list now holds `count` items; rows of items that stay keep their
    // paint. A list that grows shows its newest end again, as one whose rows
    // are added does.
    void SetCount(std::size_t count);
    // Binds the rows to the items in sight as the view stands now (scrolled,
    // re-placed, resized); nothing when they already are.
    void Sync();

    // Rows kept on either side of the view, so a small scroll or a fling's
    // first frames find them painted.
    static constexpr std::size_t kBeside = 2;

private:
    // The items to hold rows for: [*from, *to).
    void InSight(std::size_t* from, std::size_t* to) const;
    // The list's height from the count, on its current lower corner.
    void KeepHeight();
    void Bind(std::size_t from, std::size_t to);

    Scene* scene_;
    Object* list_;
    const Object* template_;
    Fill fill_;
    std::size_t count_ = 0;
    std::size_t first_ = 0;
};

}  // namespace duelboard

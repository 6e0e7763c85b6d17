#include "platform/recycled_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene.h"

namespace duelboard {

RecycledList::RecycledList(Scene& scene, Object& list, const Object& rowTemplate, Fill fill)
    : scene_(&scene), list_(&list), template_(&rowTemplate), fill_(std::move(fill)) {}

void RecycledList::SetCount(std::size_t count) {
    const bool grows = count > count_;
    count_ = count;
    KeepHeight();
    if (Object* view = list_->ScrollView(); grows && view != nullptr && view->scrollBack_ != 0) {
        view->scrollBack_ = 0;
        view->MarkChanged();
    }
    Sync();
}

void RecycledList::Sync() {
    if (!list_->Exists()) return;
    KeepHeight();
    std::size_t from = 0, to = 0;
    InSight(&from, &to);
    if (from == first_ && to - from == list_->children_.size()) return;
    Bind(from, to);
}

void RecycledList::KeepHeight() {
    // Whatever the anchors add to the height, the upper corner makes up the
    // rest; the lower one stays where the layout (or its shape) put it.
    const double height = static_cast<double>(count_) * static_cast<double>(list_->stack_);
    const double now = list_->RectSize().y;
    const auto corner = static_cast<float>(static_cast<double>(list_->rect_.offsetMax.y) + (height - now));
    if (!std::isfinite(corner) || corner == list_->rect_.offsetMax.y) return;
    RectSpec r = list_->rect_;
    r.offsetMax.y = corner;
    list_->SetRect(r);
}

void RecycledList::InSight(std::size_t* from, std::size_t* to) const {
    const double step = list_->stack_;
    const Object* view = list_->ScrollView();
    *from = 0;
    *to = count_;
    if (count_ == 0 || !(step > 0) || view == nullptr) return;

    // The view's rectangle in the list's own frame, through the objects
    // between them (the view's own place on the screen does not matter).
    Affine listInView;
    for (const Object* o = list_; o != nullptr && o != view; o = o->Parent())
        listInView = o->LocalTransform() * listInView;
    const Affine toList = listInView.Inverse();
    const Vec2 size = view->RectSize();
    const Vec2 lo = (size * view->Rect().pivot) * -1.0f;
    const Vec2 hi = lo + size;
    double low = 0, high = 0;
    bool first = true;
    for (const Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const double y = toList.Apply(corner).y;
        low = first ? y : std::min(low, y);
        high = first ? y : std::max(high, y);
        first = false;
    }
    // Item k spans [top - (k + 1) step, top - k step] below the list's upper
    // edge. As many rows as the view's height can show, wherever it stands,
    // so scrolling makes and removes none.
    const double top = static_cast<double>(list_->RectSize().y) * (1.0 - static_cast<double>(list_->rect_.pivot.y));
    const auto count = static_cast<double>(count_);
    const auto beside = static_cast<double>(kBeside);
    const double span = (high - low) / step;
    const double firstInSight = std::floor((top - high) / step);
    // A view that cannot be placed (a zero scale on the way) shows its
    // newest end, as it would.
    const bool placed = std::isfinite(span) && std::isfinite(firstInSight);
    // Some item is always held by a list that has any, so a list is never
    // empty (to its `empty` followers) while it holds items.
    const double n = std::clamp(placed ? std::ceil(span) + 1 + 2 * beside : 2 * beside + 1, 1.0, count);
    const double a = std::clamp(placed ? firstInSight - beside : count, 0.0, count - n);
    const double b = a + n;
    *from = static_cast<std::size_t>(a);
    *to = static_cast<std::size_t>(b);
}

void RecycledList::Bind(std::size_t from, std::size_t to) {
    const std::vector<Object*> rows = list_->children_;
    std::vector<Object*> order(to - from, nullptr);
    std::vector<Object*> spare;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::size_t item = first_ + k;
        if (item >= from && item < to) {
            order[item - from] = rows[k];
        } else {
            spare.push_back(rows[k]);
        }
    }
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != nullptr) continue;
        if (!spare.empty()) {
            order[i] = spare.back();
            spare.pop_back();
        } else {
            order[i] = scene_->Copy(*template_, list_);
        }
        fresh.push_back(i);
    }
    // Only a view that shrank, or a list that lost items, gives rows back.
    for (Object* row : spare) scene_->Destroy(row);
    scene_->Reorder(list_, std::move(order));
    first_ = from;
    list_->SetStackStart(from);
    const std::vector<Object*>& bound = list_->children_;
    for (const std::size_t i : fresh) {
        if (fill_) fill_(*bound[i], from + i);
    }
}

}  // namespace duelboard

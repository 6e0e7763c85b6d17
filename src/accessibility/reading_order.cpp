#include "accessibility/reading_order.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"

namespace duelboard {

namespace {

constexpr std::string_view kTitle = "Title";

bool Live(const Object& o) { return o.Exists() && o.ShownHere(); }

// A group is titled by a child called "Title" that carries a label, or by
// the label the layout names for it.
const Object* TitleChild(const Object& o) {
    if (!o.TitlePath().empty()) {
        const Object* at = &o;
        std::string_view rest = o.TitlePath();
        while (at != nullptr && !rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            const Object* next = nullptr;
            for (const Object* c : at->Children()) {
                if (c->Name() == name) {
                    next = c;
                    break;
                }
            }
            at = next;
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        return at != nullptr && at->GetLabel() != nullptr ? at : nullptr;
    }
    for (const Object* c : o.Children()) {
        if (c->Name() == kTitle && c->GetLabel() != nullptr) return c;
    }
    return nullptr;
}

bool IsControl(const Object& o) { return o.GetButton() != nullptr || o.GetSlider() != nullptr; }

// A label a person can read: it has text, a colour that shows and room.
bool Readable(const Object& o) {
    const Label* l = o.GetLabel();
    if (l == nullptr || l->Text().empty() || !(l->ShownColor().a > 0)) return false;
    const Vec2 size = o.RectSize();
    return size.x > 0 && size.y > 0;
}

// One line of text: the lines of a label read one after the other.
std::string Spoken(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool gap = false;
    for (const char ch : text) {
        const bool blank = ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ';
        if (blank) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += ch;
    }
    return out;
}

void Join(std::string* into, const std::string& text, std::string_view pause) {
    if (text.empty()) return;
    if (into->empty()) {
        *into = text;
        return;
    }
    // A text said twice in a row (a badge repeating its caption) is said once.
    const std::string tail = std::string(pause) + text;
    if (into->size() >= tail.size() && into->compare(into->size() - tail.size(), tail.size(), tail) == 0) return;
    if (*into == text) return;
    *into += tail;
}

// Every readable text under the object, in tree order.
void TextsBelow(const Object& o, std::string_view pause, std::string* name) {
    if (Readable(o)) Join(name, Spoken(o.GetLabel()->Text()), pause);
    for (const Object* c : o.Children()) {
        if (Live(*c)) TextsBelow(*c, pause, name);
    }
}

Vec2 Middle(const Box& b) { return {(b.left + b.right) * 0.5f, (b.bottom + b.top) * 0.5f}; }

// Whether a finger could reach this point of the object: on the screen, in
// sight in every scroll view around it, and under nothing drawn after it
// but its own children.
class Sight {
public:
    explicit Sight(const Scene& scene) : screen_(ScreenArea(scene)), shown_(ShownInDrawingOrder(scene)) {
        for (std::size_t i = 0; i < shown_.size(); ++i) order_[shown_[i]] = i;
    }

    bool Reaches(const Object& o, Vec2 p) const {
        if (p.x < screen_.left || p.x > screen_.right || p.y < screen_.bottom || p.y > screen_.top) return false;
        for (const Object* v = o.ScrollView(); v != nullptr; v = v->ScrollView()) {
            if (!Contains(*v, p)) return false;
        }
        const auto at = order_.find(&o);
        if (at == order_.end()) return false;
        // What a finger there lands on, by the hit test's own rule: the
        // object, something on it, or something drawn before it.
        const Object* top = TopmostAmong(shown_, p);
        if (top == nullptr || top == &o || Below(*top, o)) return true;
        const auto under = order_.find(top);
        return under != order_.end() && under->second < at->second;
    }

    // The object's middle, or the middle of any text on it, can be reached.
    bool Sees(const Object& o) const {
        if (Reaches(o, Middle(ScreenBox(o)))) return true;
        bool any = false;
        Scene::ForEachBelow(const_cast<Object*>(&o), [&](Object* c) {
            if (!any && c->GetLabel() != nullptr && c->ActiveInHierarchy()) any = Reaches(*c, Middle(ScreenBox(*c)));
        });
        return any;
    }

private:
    // The root's rectangle on the screen: the layout's whole area.
    static Box ScreenArea(const Scene& scene) {
        const Vec2 middle = scene.Root()->WorldTransform().Apply({0, 0});
        const Vec2 half = scene.RootSize() * (scene.PixelsPerUnit() * 0.5f);
        return {middle.x - half.x, middle.y - half.y, middle.x + half.x, middle.y + half.y};
    }
    static bool Below(const Object& o, const Object& ancestor) {
        for (const Object* p = o.Parent(); p != nullptr; p = p->Parent()) {
            if (p == &ancestor) return true;
        }
        return false;
    }
    Box screen_;
    std::vector<Object*> shown_;
    std::unordered_map<const Object*, std::size_t> order_;
};

enum class Kind : std::uint8_t { Group, List, Row, Control, Text, Block };

// One thing read in a group: an object, or a block of the things inside a
// plain object (the column of one player in a panel), read together.
struct Item {
    Kind kind;
    Object* object;
    float rank;
    std::vector<Item> members;  // a block's
    // In the frame of the group it is read in: the middle and the top and
    // bottom edges.
    Vec2 at{0, 0};
    float top = 0, bottom = 0;
    Box box{0, 0, 0, 0};  // on the screen: a block's spans its members
};

Box Union(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

class Reader {
public:
    Reader(const Scene& scene, std::string_view pause) : sight_(scene), pause_(pause) {}

    void Read(Object* container, int depth, std::vector<AccessNode>* out) {
        std::vector<Item> items;
        // The group's title is its name, not a text read in it.
        title_ = TitleChild(*container);
        for (Object* c : container->Children()) {
            if (Live(*c)) Gather(*container, c, c->ReadingRank(), false, &items);
        }
        Place(container->WorldTransform().Inverse(), &items);
        for (const Item& item : items) Emit(item, depth, items, out);
    }

private:
    static Kind KindOf(const Object& parent, const Object& o) {
        if (parent.Stack() > 0) return Kind::Row;
        if (o.Scrolls()) return Kind::List;
        if (TitleChild(o) != nullptr) return Kind::Group;
        if (IsControl(o)) return Kind::Control;
        return Kind::Text;
    }

    // The things read in a group: controls, texts and the groups, lists and
    // rows directly inside it, through any plain object between, which
    // keeps what it holds together.
    void Gather(const Object& parent, Object* o, float rank, bool onControl, std::vector<Item>* items) {
        const Kind kind = KindOf(parent, *o);
        if (kind == Kind::Group || kind == Kind::List || kind == Kind::Row) {
            items->push_back({kind, o, rank, {}});
            return;
        }
        std::vector<Item> inside;
        if (kind == Kind::Control) {
            inside.push_back({kind, o, rank, {}});
            onControl = true;
        } else if (!onControl && Readable(*o) && o != title_) {
            inside.push_back({Kind::Text, o, rank, {}});
        }
        for (Object* c : o->Children()) {
            if (Live(*c)) Gather(*o, c, c->ReadingRank() != 0 ? c->ReadingRank() : rank, onControl, &inside);
        }
        if (inside.size() == 1) {
            items->push_back(std::move(inside.front()));
        } else if (!inside.empty()) {
            items->push_back({Kind::Block, o, rank, std::move(inside)});
        }
    }

    // Reading order: rank, then rows from the top of the group as it
    // stands, each row from the left; groups last, in drawing order.
    static void Place(const Affine& toGroup, std::vector<Item>* items) {
        for (Item& item : *items) {
            if (item.kind == Kind::Block) {
                Place(toGroup, &item.members);
                item.box = item.members.front().box;
                for (const Item& m : item.members) item.box = Union(item.box, m.box);
            } else {
                item.box = ScreenBox(*item.object);
            }
            const Box& b = item.box;
            float lowY = 0, highY = 0;
            Vec2 sum{0, 0};
            const Vec2 corners[4] = {{b.left, b.bottom}, {b.right, b.bottom}, {b.left, b.top}, {b.right, b.top}};
            for (int i = 0; i < 4; ++i) {
                const Vec2 p = toGroup.Apply(corners[i]);
                sum = sum + p;
                lowY = i == 0 ? p.y : std::min(lowY, p.y);
                highY = i == 0 ? p.y : std::max(highY, p.y);
            }
            item.at = sum * 0.25f;
            item.top = highY;
            item.bottom = lowY;
        }
        std::stable_sort(items->begin(), items->end(), [](const Item& a, const Item& b) {
            const bool ga = a.kind == Kind::Group, gb = b.kind == Kind::Group;
            if (ga != gb) return gb;
            if (ga) return false;
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.top > b.top;
        });
        // Each run of one rank, groups aside, falls into rows: a thing
        // whose middle lies within the height of the row's first one joins
        // its row.
        std::size_t start = 0;
        while (start < items->size() && (*items)[start].kind != Kind::Group) {
            std::size_t end = start + 1;
            const Item& lead = (*items)[start];
            while (end < items->size() && (*items)[end].kind != Kind::Group && (*items)[end].rank == lead.rank &&
                   (*items)[end].at.y >= lead.bottom) {
                ++end;
            }
            std::stable_sort(items->begin() + static_cast<std::ptrdiff_t>(start),
                             items->begin() + static_cast<std::ptrdiff_t>(end),
                             [](const Item& a, const Item& b) { return a.at.x < b.at.x; });
            start = end;
        }
    }

    // The text read with a slider: the nearest text read beside it.
    static const Object* NearestText(const Box& s, const std::vector<Item>& items, const Object* best, float* bestGap) {
        for (const Item& item : items) {
            if (item.kind == Kind::Block) {
                best = NearestText(s, item.members, best, bestGap);
                continue;
            }
            if (item.kind != Kind::Text) continue;
            const Box& t = item.box;
            const float dx = std::max({0.0f, t.left - s.right, s.left - t.right});
            const float dy = std::max({0.0f, t.bottom - s.top, s.bottom - t.top});
            const float gap = std::hypot(dx, dy);
            if (best == nullptr || gap < *bestGap) {
                best = item.object;
                *bestGap = gap;
            }
        }
        return best;
    }
    static std::string SliderName(const Item& slider, const std::vector<Item>& items) {
        float gap = 0;
        const Object* best = NearestText(slider.box, items, nullptr, &gap);
        return best != nullptr ? Spoken(best->GetLabel()->Text()) : std::string();
    }

    void Emit(const Item& item, int depth, const std::vector<Item>& items, std::vector<AccessNode>* out) {
        Object* o = item.object;
        AccessNode node;
        node.depth = depth;
        node.object = o;
        node.box = ScreenBox(*o);
        switch (item.kind) {
            case Kind::Block:
                for (const Item& m : item.members) Emit(m, depth, item.members, out);
                return;
            case Kind::Group:
            case Kind::List: {
                node.role = item.kind == Kind::Group ? AccessRole::Group : AccessRole::List;
                const Object* title = item.kind == Kind::Group ? TitleChild(*o) : nullptr;
                if (title != nullptr && Live(*title) && Readable(*title)) node.name = Spoken(title->GetLabel()->Text());
                if (item.kind == Kind::List) node.name = groupName_;
                const std::string outer = groupName_;
                if (item.kind == Kind::Group) groupName_ = node.name;
                const std::size_t at = out->size();
                out->push_back(node);
                Read(o, depth + 1, out);
                groupName_ = outer;
                // A group with nothing in sight is not there.
                if (out->size() == at + 1) out->pop_back();
                return;
            }
            case Kind::Row: {
                if (!sight_.Sees(*o)) return;
                node.role = AccessRole::Row;
                TextsBelow(*o, pause_, &node.name);
                out->push_back(node);
                // Controls on a row are read inside it; its texts are its name.
                std::vector<Item> controls;
                for (Object* c : o->Children()) {
                    if (Live(*c)) Gather(*o, c, 0, true, &controls);
                }
                Place(o->WorldTransform().Inverse(), &controls);
                for (const Item& c : controls) Emit(c, depth + 1, controls, out);
                return;
            }
            case Kind::Control: {
                if (!sight_.Sees(*o)) return;
                if (const Slider* s = o->GetSlider()) {
                    node.role = AccessRole::Slider;
                    node.value = static_cast<int>(std::lround(std::clamp(s->Value(), 0.0f, 1.0f) * 100.0f));
                    TextsBelow(*o, pause_, &node.name);
                    if (node.name.empty()) node.name = SliderName(item, items);
                } else {
                    node.role = AccessRole::Button;
                    node.enabled = o->GetButton()->Enabled();
                    TextsBelow(*o, pause_, &node.name);
                }
                out->push_back(node);
                return;
            }
            case Kind::Text: {
                if (!sight_.Sees(*o)) return;
                node.role = AccessRole::Text;
                node.name = Spoken(o->GetLabel()->Text());
                out->push_back(node);
                return;
            }
        }
    }

    Sight sight_;
    std::string_view pause_;
    std::string groupName_;
    const Object* title_ = nullptr;
};

}  // namespace

bool SameNode(const AccessNode& a, const AccessNode& b) {
    auto px = [](float v) { return std::lround(v); };
    return a.role == b.role && a.depth == b.depth && a.name == b.name && a.value == b.value && a.enabled == b.enabled &&
           a.object == b.object && px(a.box.left) == px(b.box.left) && px(a.box.right) == px(b.box.right) &&
           px(a.box.bottom) == px(b.box.bottom) && px(a.box.top) == px(b.box.top);
}

const char* AccessRoleName(AccessRole role) {
    switch (role) {
        case AccessRole::Group: return "group";
        case AccessRole::List: return "list";
        case AccessRole::Row: return "listitem";
        case AccessRole::Button: return "button";
        case AccessRole::Slider: return "slider";
        case AccessRole::Text: return "text";
    }
    return "text";
}

std::vector<AccessNode> ReadingOrder(const Scene& scene, std::string_view pause) {
    std::vector<AccessNode> out;
    if (!Live(*scene.Root())) return out;
    Reader(scene, pause).Read(scene.Root(), 0, &out);
    return out;
}

std::vector<Object*> FocusOrder(const std::vector<AccessNode>& nodes) {
    std::vector<Object*> out;
    for (const AccessNode& n : nodes) {
        if (n.role == AccessRole::Button || n.role == AccessRole::Slider) out.push_back(n.object);
    }
    return out;
}

}  // namespace duelboard

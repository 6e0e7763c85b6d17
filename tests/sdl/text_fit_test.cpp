// Every text of every screen, in every language and every screen shape on
// its smallest phone, fits its rectangle's width at its own size in the face
// the window draws it in, keeps clear of its key's edges, and has the height
// to be drawn at least at the least size of its kind: what fits only by
// shrinking reads smaller than its neighbours, what touches an edge reads as
// cut off, and what a short rectangle shrinks below the least size cannot be
// read at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "../design_rules.h"
#include "../screen_walk.h"
#include "hosts/sdl/font_book.h"

namespace duelboard::testing {
namespace {

// The least room between a caption and the edge of the key it stands on,
// in layout units.
constexpr float kKeyMargin = 12;

// The object's size in pixels on the screen, turns and scales included.
Vec2 ShownSize(const Object& o) {
    const Affine m = o.WorldTransform();
    const Vec2 s = o.RectSize();
    return {s.x * std::hypot(m.a, m.b), s.y * std::hypot(m.c, m.d)};
}

// The key a caption stands on: its own object or the one it lies in.
const Object* KeyOf(const Object& o) {
    if (o.GetButton() != nullptr && o.GetImage() != nullptr) return &o;
    const Object* p = o.Parent();
    if (p != nullptr && p->GetButton() != nullptr && p->GetImage() != nullptr) return p;
    return nullptr;
}

// A text as the window sets it at one pixel size.
struct Block {
    int width = 0;   // its widest line
    int height = 0;  // its lines, the last at the face's full height
};

class TextFit : public ScreenWalk, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        std::string error;
        const auto layout = Layout::Load(MainLayoutPath(), &error);
        ASSERT_TRUE(layout) << error;
        ASSERT_TRUE(fonts_.Load(layout->Fonts(), &error)) << error;
        screen.Resize(GetParam().width, GetParam().height);
    }

    Block Set(const Label& l, int pixels) {
        const int face = fonts_.FaceFor(l.Font(), l.Text());
        TTF_Font* font = fonts_.Face(face, pixels);
        Block b;
        if (font == nullptr) return b;
        int lines = 0;
        std::istringstream text(l.Text());
        for (std::string line; std::getline(text, line); ++lines) {
            int w = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0) b.width = std::max(b.width, w);
        }
        b.height = (std::max(lines, 1) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
        return b;
    }

    sdl::FontBook fonts_;
};

TEST_P(TextFit, EveryTextFitsItsRectangleAtItsSizeAndClearOfItsKeysEdges) {
    for (std::int32_t code : kLanguageCodes) {
        std::set<std::string> reported;
        Walk(code, [&](const std::string& where) {
            scene().ForEachObject([&](Object* o) {
                const Label* l = o->GetLabel();
                if (l == nullptr || !o->ActiveInHierarchy() || l->Text().empty()) return;
                const Vec2 size = ShownSize(*o);
                if (!(size.x > 0 && size.y > 0)) return;
                // Pixels a layout unit, as the window sets the label's type.
                const float perUnit = size.y / o->RectSize().y;
                float room = size.x;
                if (const Object* key = KeyOf(*o)) room = std::min(room, ShownSize(*key).x - 2 * kKeyMargin * perUnit);
                // The window sets type at whole pixels, rounded down.
                const int own = static_cast<int>(std::floor(static_cast<float>(l->MaxSize()) * perUnit + 0.001f));
                const int least = static_cast<int>(LeastTextPx(o->Name()));
                const Block at = Set(*l, own), small = Set(*l, least);
                const std::string what = o->Path() + " \"" + l->Text() + "\"";
                if (static_cast<float>(at.width) > room + 0.5f && reported.insert(what + " wide").second) {
                    ADD_FAILURE() << "language " << code << ", " << where << ": " << what << " is " << at.width
                                  << " px wide at " << own << " px, room " << room;
                }
                if (static_cast<float>(small.height) > size.y + 0.5f && reported.insert(what + " tall").second) {
                    ADD_FAILURE() << "language " << code << ", " << where << ": " << what << " is " << small.height
                                  << " px tall at " << least << " px, room " << size.y;
                }
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, TextFit, ::testing::ValuesIn(kShapePhones),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             return std::string(param.param.shape);
                         });

}  // namespace
}  // namespace duelboard::testing

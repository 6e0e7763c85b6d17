// Every text of every screen, in every language, fits its rectangle at its
// own size in the face the window draws it in, and a caption keeps clear of
// its key's edges: what fits only by shrinking reads smaller than its
// neighbours, and what touches an edge reads as cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "../screen_walk.h"
#include "hosts/sdl/font_book.h"

namespace duelboard::testing {
namespace {

// The least room between a caption and the edge of the key it stands on,
// in layout units.
constexpr float kKeyMargin = 12;

// The object's size on the 1920 x 1080 screen, turns and scales included.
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

class TextFit : public ScreenWalk {
protected:
    void SetUp() override {
        std::string error;
        const auto layout = Layout::Load(MainLayoutPath(), &error);
        ASSERT_TRUE(layout) << error;
        ASSERT_TRUE(fonts_.Load(layout->Fonts(), &error)) << error;
    }

    // The widest line of the text at the label's own size, in pixels (one a
    // layout unit on a 1920 x 1080 screen).
    int Widest(const Label& l) {
        const int face = fonts_.FaceFor(l.Font(), l.Text());
        TTF_Font* font = fonts_.Face(face, l.MaxSize());
        if (font == nullptr) return 0;
        int widest = 0;
        std::istringstream lines(l.Text());
        for (std::string line; std::getline(lines, line);) {
            int w = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0) widest = std::max(widest, w);
        }
        return widest;
    }

    sdl::FontBook fonts_;
};

TEST_F(TextFit, EveryTextFitsItsRectangleAtItsSizeAndClearOfItsKeysEdges) {
    for (std::int32_t code : kLanguageCodes) {
        std::set<std::string> reported;
        Walk(code, [&](const std::string& where) {
            scene().ForEachObject([&](Object* o) {
                const Label* l = o->GetLabel();
                if (l == nullptr || !o->ActiveInHierarchy() || l->Text().empty()) return;
                const Vec2 size = ShownSize(*o);
                if (!(size.x > 0 && size.y > 0)) return;
                float room = size.x;
                if (const Object* key = KeyOf(*o)) room = std::min(room, ShownSize(*key).x - 2 * kKeyMargin);
                const int wide = Widest(*l);
                const std::string what = o->Path() + " \"" + l->Text() + "\"";
                if (static_cast<float>(wide) > room + 0.5f && reported.insert(what).second) {
                    ADD_FAILURE() << "language " << code << ", " << where << ": " << what << " is " << wide
                                  << " wide at size " << l->MaxSize() << ", room " << room;
                }
            });
        });
    }
}

}  // namespace
}  // namespace duelboard::testing

// The rules of docs/design.md, held against every object of the main
// screen that can be shown, whether it is shown at start or not: touch
// sizes, text sizes and contrast. A later layout change that breaks one is
// named here by its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "design_rules.h"
#include "history/history.h"
#include "menu/menu.h"

namespace duelboard::testing {
namespace {

// The rules beside the shared sizes of design_rules.h, in CSS pixels.
constexpr float kWinMarkPx = 14;       // a win mark
constexpr double kTextContrast = 4.5;  // text against what lies behind it
constexpr double kEdgeContrast = 3.0;  // a control's face, a mark, a thumb

// Pictures that mark a state; other pictures are faces of controls or surfaces.
const std::set<std::string> kMarkPictures = {"ring", "disc", "mark", "pill"};
const std::regex kWinMarks("MatchP[12]S[1-5]|Ring[0-4]");
// Labels that preview a player's chosen life-point colour at its chosen
// opacity: they show that colour as it is, so they are held to the 3 : 1 of
// a mark in the colour they start with, not to the 4.5 : 1 of text.
const std::regex kColourPreviews("MLP[12]Text2?");

// Screens (top-level objects) whose design pass is still to come; each
// leaves this list when its owner brings it to the rules, and every other
// screen, a new one included, is held to them now.
const std::set<std::string> kNotYetDesigned = {};

// The top-level object the object belongs to (itself for one).
const Object* ScreenOf(const Object& o) {
    const Object* at = &o;
    while (at->Parent() != nullptr && at->Parent()->Parent() != nullptr) at = at->Parent();
    return at;
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

// Channels in 0 ... 1, as the layout's colours are kept.
Colour Over(Colour below, const Rgba& c) {
    const double a = c.a;
    return {c.r * a + below.r * (1 - a), c.g * a + below.g * (1 - a), c.b * a + below.b * (1 - a)};
}

double Luminance(Colour c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Colour a, Colour b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The object's size in pixels on the screen, turns and scales included.
Vec2 ShownSize(const Object& o) {
    const Affine m = o.WorldTransform();
    const Vec2 s = o.RectSize();
    return {s.x * std::hypot(m.a, m.b), s.y * std::hypot(m.c, m.d)};
}

bool Holds(const Object& o, Vec2 point) {
    const Vec2 p = o.WorldTransform().Inverse().Apply(point);
    const Vec2 size = o.RectSize();
    const Vec2 lo = (size * o.Rect().pivot) * -1.0f;
    return p.x >= lo.x && p.y >= lo.y && p.x <= lo.x + size.x && p.y <= lo.y + size.y;
}

bool Inside(const Object& o, const Object& ancestor) {
    for (const Object* at = o.Parent(); at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

class DesignRules : public AppTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        screen.Resize(GetParam().width, GetParam().height);
        Launch();
        ASSERT_EQ(scene().ShapeName(), GetParam().shape);
        // A duel kept in the history, its row shown in the history's list,
        // for that row's labels to be judged there.
        Label lethal = Caption("9999");
        manager().SwitchmaintoP2cal();
        manager().InputP2Number(&lethal);
        manager().InputP2Minus();
        manager().DuelOverNextB();
        scene().Find<MenuCS>()->MHistoryB();
        scene().Find<HistoryCS>()->HistoryB();
        // A row of the log in its place, for its labels to be judged there.
        manager().SwitchmaintoP1cal();
        manager().InputP1Number(Named("Key5")->GetLabel());
        manager().InputP1Minus();
        // A copy of the manual in the menu, for its pages to be judged there.
        scene().Find<MenuCS>()->MM1B();
        scene().ForEachObject([this](Object* o) { order_.push_back(o); });
    }

    // Whatever is drawn at the object's middle before it, as one colour:
    // its enclosing objects' pictures and every surface (no mark) at least
    // twice its size over the dark backdrop; on its own screen whether shown
    // now or not (its panels), on other screens (the backgrounds behind the
    // board) only as they are shown at start. `own` adds the
    // object's own picture (text lies on it).
    Colour Behind(const Object& o, bool own) const {
        const Vec2 at = o.WorldTransform().Apply(o.RectSize() * 0.5f - o.RectSize() * o.Rect().pivot);
        const Vec2 size = ShownSize(o);
        Colour c{14 / 255.0, 18 / 255.0, 23 / 255.0};
        for (const Object* p : order_) {
            if (p == &o) {
                if (own && o.GetImage() != nullptr) c = Over(c, o.GetImage()->Color());
                break;
            }
            const Image* im = p->GetImage();
            if (im == nullptr || !Holds(*p, at)) continue;
            const Vec2 ps = ShownSize(*p);
            const bool surface = kMarkPictures.count(im->Picture()) == 0 && ps.x * ps.y >= 2 * size.x * size.y;
            if (!Inside(o, *p) && !surface) continue;
            if (ScreenOf(*p) != ScreenOf(o) && !p->ActiveInHierarchy()) continue;
            c = Over(c, im->Color());
        }
        return c;
    }

    // A label of no area is a text slot nothing shows (the language table's
    // unplaced texts).
    bool Checked(const Object& o) const {
        const Vec2 s = ShownSize(o);
        if (o.GetLabel() != nullptr && o.GetImage() == nullptr && !(s.x > 0 && s.y > 0)) return false;
        return kNotYetDesigned.count(ScreenOf(o)->Name()) == 0;
    }

    std::vector<Object*> order_;
};

TEST_P(DesignRules, ControlsAreLargeEnoughToTouch) {
    // A control is drawn at least 120 units, a key a finger sees at about
    // 42 px on these phones; the hit test grows its touch area to 44 px
    // around its middle, which touch_area_test.cpp presses on every screen.
    const float perUnit = scene().PixelsPerUnit();
    for (const Object* o : order_) {
        if (o->GetButton() == nullptr || !Checked(*o)) continue;
        const Vec2 s = ShownSize(*o) * (1 / perUnit);
        EXPECT_TRUE(s.x >= 120 - 0.5f && s.y >= 120 - 0.5f) << o->Path() << " is " << s.x << " x " << s.y << " units";
    }
}

TEST_P(DesignRules, TextIsLargeEnoughToRead) {
    for (const Object* o : order_) {
        const Label* l = o->GetLabel();
        if (l == nullptr || !Checked(*o)) continue;
        const float least = LeastTextPx(o->Name());
        // The size is in layout units, which the object's frame turns into
        // pixels as it does the rectangle's height.
        const float scale = ShownSize(*o).y / std::max(o->RectSize().y, 1e-6f);
        const float size = static_cast<float>(l->MaxSize()) * scale;
        const float tall = ShownSize(*o).y;
        EXPECT_TRUE(size >= least && tall >= least)
            << o->Path() << ": size " << size << " px in " << tall << " px, needs " << least;
    }
    for (const Object* o : order_) {
        if (!std::regex_match(o->Name(), kWinMarks)) continue;
        const Vec2 s = ShownSize(*o);
        EXPECT_TRUE(s.x >= kWinMarkPx && s.y >= kWinMarkPx) << o->Path() << " is " << s.x << " px";
    }
}

TEST_P(DesignRules, TextStandsOutFromWhatLiesBehindIt) {
    for (const Object* o : order_) {
        const Label* l = o->GetLabel();
        if (l == nullptr || !Checked(*o)) continue;
        const Colour behind = Behind(*o, true);
        const double c = Contrast(Over(behind, l->Color()), behind);
        EXPECT_GE(c, std::regex_match(o->Name(), kColourPreviews) ? kEdgeContrast : kTextContrast) << o->Path();
    }
    // The change column of the log, in each of its tones.
    Label& change = *Named("logp1in")->GetLabel();
    const Colour behind = Behind(*Named("logp1in"), true);
    for (const char* text : {"-500", "+500", "(÷2)4000", "(×2)8000"}) {
        change.SetText(text);
        EXPECT_GE(Contrast(Over(behind, change.ShownColor()), behind), kTextContrast) << text;
    }
}

TEST_P(DesignRules, ControlsMarksAndThumbsStandOutFromTheirSurface) {
    for (const Object* o : order_) {
        const Image* im = o->GetImage();
        if (im == nullptr || !Checked(*o)) continue;
        // A control as large as a player's half is the surface one taps,
        // not a key on it; a file picture (a coin, a die) brings its edges.
        const Vec2 s = ShownSize(*o);
        const Vec2 whole{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
        const bool control = o->GetButton() != nullptr && s.x * s.y < 0.25f * whole.x * whole.y;
        const bool mark = kMarkPictures.count(im->Picture()) != 0;
        const bool file = im->Picture().find('_') != std::string::npos;
        const Colour behind = Behind(*o, false);
        if ((control || mark) && !file) {
            EXPECT_GE(Contrast(Over(behind, im->Color()), behind), kEdgeContrast) << o->Path();
        }
        if (o->ScrollbarOf() != nullptr) {
            const Colour track = Over(behind, im->Color());
            EXPECT_GE(Contrast(Over(track, o->ThumbColor()), track), kEdgeContrast) << o->Path() << " thumb";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, DesignRules, ::testing::ValuesIn(kShapePhones),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             return std::string(param.param.shape);
                         });

}  // namespace
}  // namespace duelboard::testing

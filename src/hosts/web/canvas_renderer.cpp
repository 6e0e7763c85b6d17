/*
 * Turns a scene into a run of calls to the page's script. Draw collects the drawn objects together
 * with the clip each one was met under, drops those that a later object hides completely, and
 * hands the rest over in order. The helpers pack their numbers into a float array whose first
 * fourteen values come from Frame, followed by what the particular call needs. The layout is held
 * by reference, so it must outlive the renderer.
 */
#include "hosts/web/canvas_renderer.h"

#include <algorithm>
#include <vector>

#include "hosts/common/button_look.h"
#include "hosts/common/cover_rule.h"
#include "hosts/common/focus_ring.h"
#include "hosts/common/scene_view.h"
#include "hosts/common/shapes.h"
#include "hosts/web/page_calls.h"

namespace duelboard::web {

namespace {

// The numbers every call starts with.
int Frame(float* v, const Affine& m, Vec2 lo, Vec2 hi, const Rgba& c) {
    // The order is fixed: the map, the two corners, then the colour. Callers add their own values
    // from index 14 on, so their array must have room for those as well.
    const float head[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, lo.x, lo.y, hi.x, hi.y, c.r, c.g, c.b, c.a};
    for (int i = 0; i < 14; ++i) v[i] = head[i];
    return 14;
}

}  // namespace

void CanvasRenderer::Draw(const Scene& scene, int width, int height) {
    const ScreenView view(scene, width, height);
    const PixelRect& content = view.Content();
    struct Item {
        DrawnObject drawn;
        PixelRect clip;
    };
    std::vector<Item> items;
    // Each item takes a copy of the clip in force when it was met, so a clip change still counts
    // when the objects around it are dropped.
    PixelRect clip = content;
    ForEachDrawn(
        scene, view, [&clip](const PixelRect& r) { clip = r; },
        [&](const DrawnObject& d) {
            items.push_back({d, clip});
        });
    // Drawing starts at the last object that hides everything before it.
    std::size_t first = items.size();
    // Within half a pixel: a cover laid out on the area's edges is one.
    while (first > 0 && !HidesArea(items[first - 1].drawn, layout_, items[first - 1].clip, content, 0.5f)) --first;
    // The loop stops one past the cover, or at 0 when nothing covers. With five items and a cover
    // at index 3 it stops at 4, and this step makes the cover itself the first one drawn.
    if (first > 0) --first;
    // Exactly, with no slack: a hider within half a pixel of the edges
    // would leave the last frame's pixels there.
    const bool covered = first < items.size() && content.x == 0 && content.y == 0 && content.w == width &&
                         content.h == height &&
                         HidesArea(items[first].drawn, layout_, items[first].clip, content, 0.0f);
    // The flag stays false for an empty scene and for a content area smaller than the canvas,
    // since a cover of the content says nothing about the pixels around it.
    CanvasBegin(width, height, content.x, content.y, content.w, content.h, covered);
    // Follows the clip last sent, starting from the content area given to CanvasBegin, so
    // neighbours under the same clip cost no further call.
    PixelRect set = content;
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawnObject& d = items[i].drawn;
        const PixelRect& r = items[i].clip;
        if (r.x != set.x || r.y != set.y || r.w != set.w || r.h != set.h) {
            CanvasClip(r.x, r.y, r.w, r.h);
            set = r;
        }
        // One object may have several parts, and their order matters where they overlap: the label
        // goes over the image, the focus ring over both.
        if (const Image* im = d.object.GetImage()) {
            DrawImage(*im, ButtonLook(im->Color(), d.object.GetButton()), d.toPixels, d.lo, d.hi);
        }
        if (d.object.ScrollbarOf() != nullptr) DrawThumb(d.object, d.toPixels, d.lo, d.hi);
        if (const Label* l = d.object.GetLabel()) {
            DrawLabel(*l, CaptionLook(l->ShownColor(), d.object.GetButton()), d.toPixels, d.lo, d.hi);
        }
        if (const Slider* s = d.object.GetSlider()) DrawKnob(*s, d.toPixels, d.lo, d.hi);
        if (&d.object == scene.Focus()) DrawFocusRing(d);
    }
}

void CanvasRenderer::DrawFocusRing(const DrawnObject& d) {
    PixelSpan span;
    if (!SpanOf(d.toPixels, d.lo, d.hi, &span)) return;
    const PixelRect box{static_cast<int>(span.x0), static_cast<int>(span.y0), static_cast<int>(span.x1 - span.x0),
                        static_cast<int>(span.y1 - span.y0)};
    PixelRect bands[4];
    FocusRingBands(box, bands);
    float v[15];
    for (const PixelRect& b : bands) {
        // The bands are already in canvas pixels, so they go out with a default map and not the
        // object's own.
        Frame(v, Affine{}, {static_cast<float>(b.x), static_cast<float>(b.y)},
              {static_cast<float>(b.x + b.w), static_cast<float>(b.y + b.h)}, FocusRingColor());
        v[14] = 0;
        CanvasShape(static_cast<int>(Shape::Rect), v);
    }
}

void CanvasRenderer::DrawImage(const Image& image, const Rgba& color, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    // Written as a negated comparison so that a NaN alpha is skipped along with zero and negative
    // ones.
    if (!(color.a > 0)) return;
    // Room for the longest case, the fourteen shared values and the five a picture adds; a shape
    // fills only one of those.
    float v[19];
    const int n = Frame(v, toPixels, lo, hi, color);
    const std::string& name = image.Picture();
    if (name.empty()) {
        v[n] = 0;
        CanvasShape(static_cast<int>(Shape::Rect), v);
        return;
    }
    const auto& pictures = layout_.Pictures();
    auto it = pictures.find(name);
    if (it != pictures.end() && it->second.file.empty()) {
        Shape shape{};
        // A shape name that does not parse draws nothing at all.
        if (!ParseShape(it->second.shape, &shape)) return;
        v[n] = it->second.radius;
        CanvasShape(static_cast<int>(shape), v);
        return;
    }
    // A name the layout does not know is the path of a gallery picture.
    v[n] = image.Offset().x;
    v[n + 1] = image.Offset().y;
    v[n + 2] = image.Tiling().x;
    v[n + 3] = image.Tiling().y;
    v[n + 4] = image.KeepsAspect() ? 1.0f : 0.0f;
    CanvasPicture(it != pictures.end() ? it->second.file.c_str() : name.c_str(), v);
}

void CanvasRenderer::DrawLabel(const Label& label, const Rgba& color, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    if (!(color.a > 0) || label.Text().empty()) return;
    float v[16];
    const int n = Frame(v, toPixels, lo, hi, color);
    v[n] = static_cast<float>(label.MaxSize());
    // The alignment travels as its enum number, so the page's script depends on the order of those
    // values.
    v[n + 1] = static_cast<float>(static_cast<int>(label.Alignment()));
    // An empty font name, or one the layout does not list, is taken as a
    // family, as the window program does.
    std::string family = label.Font().empty() ? std::string("DejaVu Sans") : label.Font();
    int bold = 0;
    auto it = layout_.Fonts().find(label.Font());
    if (it != layout_.Fonts().end()) {
        family = it->second.family;
        // The match is case-sensitive and may fall anywhere in the style: "Bold Italic" gives 1,
        // "bold" gives 0.
        bold = it->second.style.find("Bold") != std::string::npos ? 1 : 0;
    }
    CanvasLabel(family.c_str(), bold, label.Text().c_str(), v);
}

void CanvasRenderer::DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    Vec2 thumbLo, thumbHi;
    if (!ThumbOf(track, lo, hi, &thumbLo, &thumbHi)) return;
    float v[15];
    Frame(v, toPixels, thumbLo, thumbHi, track.ThumbColor());
    // The radius is half the track's width, so a track 12 units wide gives 6, whatever the thumb's
    // length.
    v[14] = (hi.x - lo.x) * 0.5f;
    CanvasShape(static_cast<int>(Shape::Rounded), v);
}

void CanvasRenderer::DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    Knob k;
    if (!KnobOf(slider.Value(), lo, hi, &k)) return;
    float v[15];
    // Two circles share one centre, the dark rim first and the light face over it. With the centre
    // at x 50 and a rim of 10, the box runs from 40 to 60 before the map is applied.
    Frame(v, toPixels, k.at - Vec2{k.rim, k.rim}, k.at + Vec2{k.rim, k.rim}, Rgba8(40, 40, 48, 255));
    v[14] = 0;
    CanvasShape(static_cast<int>(Shape::Circle), v);
    Frame(v, toPixels, k.at - Vec2{k.face, k.face}, k.at + Vec2{k.face, k.face}, Rgba8(245, 245, 250, 255));
    v[14] = 0;
    CanvasShape(static_cast<int>(Shape::Circle), v);
}

}  // namespace duelboard::web

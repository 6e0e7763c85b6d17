#include "hosts/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "hosts/common/cover_rule.h"
#include "hosts/common/focus_ring.h"
#include "hosts/sdl/scroll_move.h"

namespace duelboard::sdl {

namespace {

SDL_Color Tint(const Rgba& c) { return ToSdlColor(c.r, c.g, c.b, c.a); }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Color InState(const Rgba& tint, const Button* button) { return Tint(ButtonLook(tint, button)); }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Layout& layout, FontBook& fonts,
                             const GalleryPictures* gallery)
    : renderer_(renderer), layout_(layout), text_(renderer, fonts), pictures_(renderer, gallery) {
    // Only where drawing costs every pixel is moving them worth a read-back;
    // a GPU draws the list again in no time.
    SDL_RendererInfo info{};
    movesPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    moveRules_.paintsFlat = [this](const DrawnItem& item, const SDL_Rect& view) { return PaintsFlat(item, view); };
    moveRules_.movesExactly = [this](const DrawnItem& before, const DrawnItem& after, int dy) {
        return MovesExactly(before, after, dy);
    };
}

SceneRenderer::~SceneRenderer() {
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
}

void SceneRenderer::SetRetained(bool on) {
    keeping_ = on ? Keeping::InTexture : Keeping::Nothing;
    Invalidate();
}

void SceneRenderer::SetTargetKeepsFrame(bool on) {
    keeping_ = on ? Keeping::InTarget : Keeping::Nothing;
    Invalidate();
}

namespace {

// Edge fades reach a pixel past the rectangle; a little more is kept for
// rounding.
constexpr int kSpill = 2;

SDL_Rect BoxOf(const Affine& m, Vec2 lo, Vec2 hi) {
    PixelSpan s;
    if (!SpanOf(m, lo, hi, &s)) return {0, 0, 0, 0};
    auto at = [](float v) { return static_cast<int>(std::floor(v)); };
    return {at(s.x0) - kSpill, at(s.y0) - kSpill, at(s.x1) - at(s.x0) + 2 * kSpill + 1,
            at(s.y1) - at(s.y0) + 2 * kSpill + 1};
}

// The object's rectangle in its own frame.
void Extent(const Object& o, Vec2* lo, Vec2* hi) {
    const Vec2 size = o.RectSize();
    *lo = (size * o.Rect().pivot) * -1.0f;
    *hi = *lo + size;
}

// The pixels an object may draw on: its rectangle, round a slider the knob,
// which stands out past the track, and round a label what its glyphs may
// reach past the font's height (accents, descenders).
SDL_Rect Reach(const Object& o, const Affine& toPixels) {
    Vec2 lo, hi;
    Extent(o, &lo, &hi);
    const Vec2 size = hi - lo;
    float grow = 0;
    if (o.GetSlider() != nullptr) grow = std::min(size.x, size.y) * 0.8f;
    if (o.GetLabel() != nullptr) grow = std::max(grow, std::abs(size.y) * 0.25f);
    return BoxOf(toPixels, lo - Vec2{grow, grow}, hi + Vec2{grow, grow});
}

}  // namespace

namespace {

// Where line `i` of the block lies in the label's frame, aligned within
// [lo, hi] as the label says.
void PlaceLine(const TextBlock& block, std::size_t i, Align align, const Affine& toPixels, Vec2 lo, Vec2 hi, Vec2 scale,
               Vec2* qlo, Vec2* qhi) {
    const int a = static_cast<int>(align);
    const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    const float blockH = static_cast<float>(block.Height()) / scale.y;
    float top = hi.y;
    if (row == 1) top = (lo.y + hi.y + blockH) * 0.5f;
    if (row == 2) top = lo.y + blockH;
    const TextLine& line = block.lines[i];
    const float lineTop = top - static_cast<float>(static_cast<int>(i) * block.lineSkip) / scale.y;
    const float w = static_cast<float>(line.width) / scale.x, h = static_cast<float>(line.height) / scale.y;
    float left = lo.x;
    if (column == 1) left = (lo.x + hi.x - w) * 0.5f;
    if (column == 2) left = hi.x - w;
    *qlo = {left, lineTop - h};
    if (toPixels.b == 0 && toPixels.c == 0) {
        // Whole pixels: glyphs drawn one texel to one pixel stay crisp.
        const Vec2 at = toPixels.Apply({left, lineTop});
        qlo->x += (std::round(at.x) - at.x) / toPixels.a;
        qlo->y += (std::round(at.y) - at.y) / toPixels.d;
    }
    *qhi = {qlo->x + w, qlo->y + h};
}

}  // namespace

bool SceneRenderer::Covers(const DrawnItem& item, const SDL_Rect& area) const {
    // Everything draws within the layout's area, so that is all to cover;
    // only pixels it covers whole count.
    SDL_Rect target{0, 0, 0, 0};
    if (SDL_IntersectRect(&area, &content_, &target) == SDL_FALSE) return false;
    const DrawnObject drawn{*item.object, item.toPixels, item.lo, item.hi};
    const PixelRect clip{item.clip.x, item.clip.y, item.clip.w, item.clip.h};
    return HidesArea(drawn, layout_, clip, {target.x, target.y, target.w, target.h});
}

std::vector<DrawnItem> SceneRenderer::Collect(const Scene& scene, const ScreenView& view) {
    std::vector<DrawnItem> items;
    SDL_Rect clip = ToSdl(view.Content());
    ForEachDrawn(
        scene, view, [&clip](const PixelRect& area) { clip = ToSdl(area); },
        [&](const DrawnObject& d) {
            const Object& o = d.object;
            DrawnItem item = DrawnItem::Of(o, d.toPixels, clip);
            if (const Image* im = o.GetImage()) {
                item.imageShown = InState(im->Color(), o.GetButton());
                item.texture = PictureOf(*im);
            }
            if (const Label* l = o.GetLabel()) item.textShown = Tint(CaptionLook(l->ShownColor(), o.GetButton()));
            item.reach = Reach(o, d.toPixels);
            item.focused = &o == scene.Focus();
            if (item.focused) {
                item.reach = {item.reach.x - kFocusRingPixels, item.reach.y - kFocusRingPixels,
                              item.reach.w + 2 * kFocusRingPixels, item.reach.h + 2 * kFocusRingPixels};
            }
            if (SDL_IntersectRect(&item.reach, &clip, &item.box) == SDL_FALSE) item.box = {0, 0, 0, 0};
            items.push_back(std::move(item));
        });
    return items;
}

bool SceneRenderer::Paint(const std::vector<DrawnItem>& items, const SDL_Rect& area) {
    lastPainted_ += static_cast<long>(area.w) * area.h;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderFillRect(renderer_, &area);
    // Untextured triangles blend by the renderer's draw mode, not their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool within = true;
    SDL_Rect clipSet = area;
    // What lies under an opaque picture covering the whole area is never
    // seen (the start-up cover over the board): drawing starts there.
    std::size_t first = items.size();
    while (first > 0 && !Covers(items[first - 1], area)) --first;
    if (first > 0) --first;
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawnItem& item = items[i];
        // Nothing of the layout spills into the bars, however far a picture
        // is moved or zoomed, nor out of the area being drawn again.
        if (SDL_HasIntersection(&item.box, &area) == SDL_FALSE) continue;
        SDL_Rect clip{0, 0, 0, 0};
        if (SDL_IntersectRect(&item.clip, &area, &clip) == SDL_FALSE) continue;
        if (!SDL_RectEquals(&clip, &clipSet)) {
            SDL_RenderSetClipRect(renderer_, &clip);
            clipSet = clip;
        }
        const Object& o = *item.object;
        Vec2 lo, hi;
        Extent(o, &lo, &hi);
        if (const Image* im = o.GetImage()) DrawImage(*im, item.imageShown, item.toPixels, lo, hi);
        if (o.ScrollbarOf() != nullptr) DrawThumb(o, item.toPixels, lo, hi);
        if (const Label* l = o.GetLabel()) {
            within = DrawLabel(*l, item.textShown, item.toPixels, lo, hi, Reach(o, item.toPixels)) && within;
        }
        if (const Slider* s = o.GetSlider()) DrawKnob(*s, item.toPixels, lo, hi);
        if (item.focused) DrawFocusRing(item.toPixels, lo, hi);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return within;
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    lastPainted_ = 0;
    const ScreenView view(scene, width, height);
    content_ = ToSdl(view.Content());
    std::vector<DrawnItem> items = Collect(scene, view);
    const SDL_Rect whole{0, 0, width, height};
    lastArea_ = whole;
    lastAreas_ = {whole};
    if (keeping_ == Keeping::InTarget) {
        // The target holds the last frame itself: only the changed pixels
        // are drawn, straight onto it.
        if (keptValid_ && (frameW_ != width || frameH_ != height)) keptValid_ = false;
        frameW_ = width;
        frameH_ = height;
        KeepAndPaint(std::move(items), scene, whole);
        return;
    }
    if (keeping_ == Keeping::InTexture && (frame_ == nullptr || frameW_ != width || frameH_ != height)) {
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        // Copied pixel for pixel: no filtering wanted, and none paid for.
        if (frame_ != nullptr) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        frameW_ = width;
        frameH_ = height;
        keptValid_ = false;
    }
    // A renderer without target textures draws every frame in full.
    if (keeping_ != Keeping::InTexture || frame_ == nullptr || SDL_SetRenderTarget(renderer_, frame_) != 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        Paint(items, whole);
        text_.EndFrame();
        return;
    }
    KeepAndPaint(std::move(items), scene, whole);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    lastArea_ = whole;
    lastAreas_ = {whole};
}

void SceneRenderer::KeepAndPaint(std::vector<DrawnItem> items, const Scene& scene, const SDL_Rect& whole) {
    const bool same = keptValid_ && keptScene_ == &scene;
    const bool diffed = same && ChangedAreas(kept_, items, &lastAreas_);
    long changed = 0;
    for (const SDL_Rect& a : lastAreas_) changed += static_cast<long>(a.w) * a.h;
    // Only a change the size of a list is worth looking for rows that
    // moved; a clock's new number is drawn as ever.
    const bool large = !diffed || changed * 16 > static_cast<long>(whole.w) * whole.h;
    ScrollMove move;
    std::vector<SDL_Rect> paint;
    bool full = false;
    if (same && large && movesPixels_ && FindScrollMove(kept_, items, moveRules_, &move) &&
        MovePixels(move.view, move.dy)) {
        paint = std::move(move.redraw);
        lastAreas_ = std::move(move.changed);
    } else if (diffed) {
        paint = lastAreas_;
    } else {
        full = true;
        lastAreas_ = {whole};
        paint = lastAreas_;
    }
    bool within = true;
    for (const SDL_Rect& area : paint) within = Paint(items, area) && within;
    if (!within && !full) {
        Paint(items, whole);
        lastAreas_ = {whole};
    }
    lastArea_ = {0, 0, 0, 0};
    for (const SDL_Rect& a : lastAreas_) {
        if (lastArea_.w <= 0 || lastArea_.h <= 0) {
            lastArea_ = a;
        } else {
            SDL_UnionRect(&lastArea_, &a, &lastArea_);
        }
    }
    kept_ = std::move(items);
    keptValid_ = true;
    keptScene_ = &scene;
    text_.EndFrame();
}

bool SceneRenderer::MovePixels(const SDL_Rect& view, int dy) {
    SDL_Rect from{0, 0, 0, 0}, to{0, 0, 0, 0};
    if (!MoveSpans(view, dy, &from, &to)) return false;
    // Read out and copied back, as source and target may not be one.
    if (scratch_ == nullptr || scratchW_ < from.w || scratchH_ < from.h) {
        if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, from.w);
        scratchH_ = std::max(scratchH_, from.h);
        scratch_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (scratch_ == nullptr) return false;
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect part{0, 0, from.w, from.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_, &part, &pixels, &pitch) != 0) return false;
    const bool read = SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(scratch_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return read && SDL_RenderCopy(renderer_, scratch_, &part, &to) == 0;
}

bool SceneRenderer::PaintsFlat(const DrawnItem& item, const SDL_Rect& view) const {
    const Affine& m = item.toPixels;
    if (!item.hasImage || item.hasSlider || item.hasThumb || item.imageShown.a < 255 || m.b != 0 || m.c != 0) {
        return false;
    }
    if (item.hasLabel && !item.text.empty() && item.textShown.a > 0) return false;
    float radius = 0;
    if (!item.picture.empty()) {
        auto it = layout_.Pictures().find(item.picture);
        if (it == layout_.Pictures().end() || !it->second.file.empty()) return false;
        if (it->second.shape == "rounded") {
            radius = it->second.radius;
        } else if (it->second.shape != "rect") {
            return false;
        }
    }
    SDL_Rect seen{0, 0, 0, 0};
    if (SDL_IntersectRect(&item.clip, &view, &seen) == SDL_FALSE || SDL_RectEquals(&seen, &view) == SDL_FALSE) {
        return false;
    }
    // Clear of the shape's one-pixel edge fade, with a pixel to spare.
    constexpr float kEdge = 2;
    const Vec2 a = m.Apply(item.lo), b = m.Apply(item.hi);
    const float x0 = std::min(a.x, b.x) + kEdge, x1 = std::max(a.x, b.x) - kEdge;
    const float y0 = std::min(a.y, b.y) + kEdge, y1 = std::max(a.y, b.y) - kEdge;
    const auto left = static_cast<float>(view.x), top = static_cast<float>(view.y);
    const auto right = static_cast<float>(view.x + view.w), bottom = static_cast<float>(view.y + view.h);
    if (!(x0 <= left && y0 <= top && x1 >= right && y1 >= bottom)) return false;
    if (!(radius > 0)) return true;
    // Nor in a rounded corner's square.
    const Vec2 half = (item.hi - item.lo) * 0.5f;
    const float r = std::min({radius, std::fabs(half.x), std::fabs(half.y)});
    const float rx = r * std::fabs(m.a), ry = r * std::fabs(m.d);
    const bool clearX = left >= x0 + rx && right <= x1 - rx;
    const bool clearY = top >= y0 + ry && bottom <= y1 - ry;
    return clearX || clearY;
}

bool SceneRenderer::MovesExactly(const DrawnItem& before, const DrawnItem& after, int dy) {
    // Only type is checked vertex by vertex; shapes and pictures are drawn again.
    if (after.hasImage || after.hasSlider || after.hasThumb) return false;
    if (!after.hasLabel || after.text.empty() || after.textShown.a == 0) return true;
    const Affine &mb = before.toPixels, &ma = after.toPixels;
    if (ma.b != 0 || ma.c != 0) return false;
    Vec2 scale;
    const TextBlock* block = FitLabel(after.font, after.text, after.maxSize, ma, after.lo, after.hi, &scale);
    if (block == nullptr) return true;
    const auto shift = static_cast<float>(dy);
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        Vec2 blo, bhi, alo, ahi;
        PlaceLine(*block, i, before.align, mb, before.lo, before.hi, scale, &blo, &bhi);
        PlaceLine(*block, i, after.align, ma, after.lo, after.hi, scale, &alo, &ahi);
        // The same vertices a whole number of pixels lower land on the same
        // texels; anything else may round another way.
        for (const auto& [b, a] : {std::pair{blo, alo}, std::pair{bhi, ahi}}) {
            const Vec2 pb = mb.Apply(b), pa = ma.Apply(a);
            if (pa.x != pb.x || pa.y != pb.y + shift) return false;
        }
    }
    return true;
}

SDL_Texture* SceneRenderer::PictureOf(const Image& image) {
    const std::string& name = image.Picture();
    if (name.empty()) return nullptr;
    const auto& pictures = layout_.Pictures();
    auto it = pictures.find(name);
    if (it != pictures.end() && it->second.file.empty()) return nullptr;  // a shape
    // A name the layout does not know is the path of a picture imported
    // from the gallery.
    return it != pictures.end() ? pictures_.Get(it->second.file) : pictures_.GetGallery(name);
}

void SceneRenderer::DrawImage(const Image& image, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    if (color.a == 0) return;
    mesh_.Clear();
    const std::string& name = image.Picture();
    // An image without a picture is a plain tinted rectangle.
    if (name.empty()) {
        AddShape(mesh_, toPixels, Shape::Rect, 0, lo, hi, color);
        mesh_.Draw(renderer_, nullptr);
        return;
    }
    const auto& pictures = layout_.Pictures();
    auto it = pictures.find(name);
    Shape shape{};
    if (it != pictures.end() && it->second.file.empty()) {
        if (!ParseShape(it->second.shape, &shape)) return;
        AddShape(mesh_, toPixels, shape, it->second.radius, lo, hi, color);
        mesh_.Draw(renderer_, nullptr);
        return;
    }
    SDL_Texture* texture = PictureOf(image);
    if (texture == nullptr) return;
    int tw = 0, th = 0;
    if (image.KeepsAspect() && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
        // The largest rectangle of the picture's proportions inside this one.
        const Vec2 size = hi - lo, middle = (lo + hi) * 0.5f;
        const float k = std::min(size.x / static_cast<float>(tw), size.y / static_cast<float>(th));
        const Vec2 half{static_cast<float>(tw) * k * 0.5f, static_cast<float>(th) * k * 0.5f};
        lo = middle - half;
        hi = middle + half;
    }
    AddTiledQuad(mesh_, toPixels, lo, hi, color, image.Offset(), image.Tiling());
    mesh_.Draw(renderer_, texture);
}

const TextBlock* SceneRenderer::FitLabel(const std::string& font, const std::string& text, int maxSize,
                                         const Affine& toPixels, Vec2 lo, Vec2 hi, Vec2* scale) {
    // Type is set at the pixel size it shows at, so it stays sharp however
    // the layout is scaled.
    const float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
    if (!(sx > 1e-4f) || !(sy > 1e-4f)) return nullptr;
    *scale = {sx, sy};
    const Vec2 size = hi - lo;
    return text_.Fit(font, text, size.x * sx, size.y * sy, static_cast<float>(maxSize) * sy);
}

bool SceneRenderer::DrawLabel(const Label& label, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi,
                              const SDL_Rect& box) {
    if (color.a == 0 || label.Text().empty()) return true;
    Vec2 scale;
    const TextBlock* block = FitLabel(label.Font(), label.Text(), label.MaxSize(), toPixels, lo, hi, &scale);
    if (block == nullptr) return true;
    bool within = true;
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        const TextLine& line = block->lines[i];
        if (line.texture == nullptr) continue;
        Vec2 qlo, qhi;
        PlaceLine(*block, i, label.Alignment(), toPixels, lo, hi, scale, &qlo, &qhi);
        const SDL_Rect drawn = BoxOf(toPixels, qlo, qhi);
        SDL_Rect inside{0, 0, 0, 0};
        SDL_IntersectRect(&drawn, &box, &inside);
        if (inside.w != drawn.w || inside.h != drawn.h) within = false;
        mesh_.Clear();
        AddQuad(mesh_, toPixels, qlo, qhi, color);
        mesh_.Draw(renderer_, line.texture);
    }
    return within;
}

void SceneRenderer::DrawFocusRing(const Affine& toPixels, Vec2 lo, Vec2 hi) {
    PixelSpan span;
    if (!SpanOf(toPixels, lo, hi, &span)) return;
    const PixelRect box{static_cast<int>(span.x0), static_cast<int>(span.y0), static_cast<int>(span.x1 - span.x0),
                        static_cast<int>(span.y1 - span.y0)};
    PixelRect bands[4];
    FocusRingBands(box, bands);
    const SDL_Color c = Tint(FocusRingColor());
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    for (const PixelRect& b : bands) {
        const SDL_Rect r{b.x, b.y, b.w, b.h};
        SDL_RenderFillRect(renderer_, &r);
    }
}

void SceneRenderer::DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    Vec2 thumbLo, thumbHi;
    if (!ThumbOf(track, lo, hi, &thumbLo, &thumbHi)) return;
    mesh_.Clear();
    AddShape(mesh_, toPixels, Shape::Rounded, (hi.x - lo.x) * 0.5f, thumbLo, thumbHi, Tint(track.ThumbColor()));
    mesh_.Draw(renderer_, nullptr);
}

void SceneRenderer::DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    // The slider's own image is its track; the knob marks the value along
    // its longer side (left to right, or bottom to top when upright).
    Knob k;
    if (!KnobOf(slider.Value(), lo, hi, &k)) return;
    mesh_.Clear();
    AddShape(mesh_, toPixels, Shape::Circle, 0, k.at - Vec2{k.rim, k.rim}, k.at + Vec2{k.rim, k.rim},
             SDL_Color{40, 40, 48, 255});
    AddShape(mesh_, toPixels, Shape::Circle, 0, k.at - Vec2{k.face, k.face}, k.at + Vec2{k.face, k.face},
             SDL_Color{245, 245, 250, 255});
    mesh_.Draw(renderer_, nullptr);
}

}  // namespace duelboard::sdl

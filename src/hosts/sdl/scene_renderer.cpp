#include "hosts/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {

SDL_Color Tint(const Rgba& c) { return ToSdlColor(c.r, c.g, c.b, c.a); }

// How a button looks in its states: a disabled one is the current choice
// of its row (its image halfway toward the accent), unless it is marked as
// a control that is at times unavailable, which fades instead; one held
// under a finger lightens (a light one darkens instead).
constexpr float kHeldMix = 0.28f;

Rgba TowardAccent(const Rgba& c) {
    auto half = [](float from, float to) { return from + (to - from) * 0.5f; };
    return {half(c.r, kChosenAccent.r), half(c.g, kChosenAccent.g), half(c.b, kChosenAccent.b), c.a};
}

Rgba Faded(const Rgba& c) { return {c.r, c.g, c.b, c.a * 0.35f}; }

// A caption fades with its control while that is unavailable.
Rgba CaptionInState(const Rgba& colour, const Button* button) {
    return button != nullptr && !button->Enabled() && button->Dims() ? Faded(colour) : colour;
}

SDL_Color InState(const Rgba& tint, const Button* button) {
    if (button == nullptr) return Tint(tint);
    SDL_Color c = Tint(button->Enabled() ? tint : button->Dims() ? Faded(tint) : TowardAccent(tint));
    if (button->Held()) {
        const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 150.0f;
        auto mix = [&](Uint8 v) {
            const float to = light ? 0.0f : 255.0f;
            return static_cast<Uint8>(std::lround(static_cast<float>(v) + (to - static_cast<float>(v)) * kHeldMix));
        };
        c = {mix(c.r), mix(c.g), mix(c.b), std::max<Uint8>(c.a, 200)};
    }
    return c;
}

bool Finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Layout& layout, FontBook& fonts,
                             const GalleryPictures* gallery)
    : renderer_(renderer), layout_(layout), text_(renderer, fonts), pictures_(renderer, gallery) {}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderClear(renderer_);
    // Untextured triangles blend by the renderer's draw mode, not their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const ScreenView view(scene, width, height);
    // Nothing of the layout spills into the bars, however far a picture is
    // moved or zoomed.
    SDL_RenderSetClipRect(renderer_, &view.Content());
    const Affine screenToPixels = view.PixelTransform();
    const Object* clippedBy = nullptr;  // the scroll view the clip is set for
    for (const Object* o : ShownInDrawingOrder(scene)) {
        if (o->GetImage() == nullptr && o->GetLabel() == nullptr && o->GetSlider() == nullptr) continue;
        // Rows of a scroll view show only inside it.
        const Object* in = o->ScrollView();
        if (in != clippedBy) {
            SDL_Rect area{0, 0, 0, 0};
            if (in != nullptr && !VisibleArea(*o, view, &area)) continue;
            SDL_RenderSetClipRect(renderer_, in != nullptr ? &area : &view.Content());
            clippedBy = in;
        }
        const Affine toPixels = screenToPixels * o->WorldTransform();
        if (!Finite(toPixels)) continue;
        const Vec2 size = o->RectSize();
        const Vec2 lo = (size * o->Rect().pivot) * -1.0f;
        const Vec2 hi = lo + size;
        if (const Image* im = o->GetImage()) DrawImage(*im, InState(im->Color(), o->GetButton()), toPixels, lo, hi);
        if (o->ScrollbarOf() != nullptr) DrawThumb(*o, toPixels, lo, hi);
        if (const Label* l = o->GetLabel()) DrawLabel(*l, Tint(CaptionInState(l->ShownColor(), o->GetButton())), toPixels, lo, hi);
        if (const Slider* s = o->GetSlider()) DrawKnob(*s, toPixels, lo, hi);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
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
    // A name the layout does not know is the path of a picture imported
    // from the gallery.
    SDL_Texture* texture = it != pictures.end() ? pictures_.Get(it->second.file) : pictures_.GetGallery(name);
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

void SceneRenderer::DrawLabel(const Label& label, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    if (color.a == 0 || label.Text().empty()) return;
    // Type is set at the pixel size it shows at, so it stays sharp however
    // the layout is scaled.
    const float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
    if (!(sx > 1e-4f) || !(sy > 1e-4f)) return;
    const Vec2 box = hi - lo;
    const TextBlock* block = text_.Fit(label.Font(), label.Text(), box.x * sx, box.y * sy,
                                       static_cast<float>(label.MaxSize()) * sy);
    if (block == nullptr) return;

    const int a = static_cast<int>(label.Alignment());
    const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    const float blockH = static_cast<float>(block->Height()) / sy;
    float top = hi.y;
    if (row == 1) top = (lo.y + hi.y + blockH) * 0.5f;
    if (row == 2) top = lo.y + blockH;
    const bool upright = toPixels.b == 0 && toPixels.c == 0;

    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        const TextLine& line = block->lines[i];
        const float lineTop = top - static_cast<float>(static_cast<int>(i) * block->lineSkip) / sy;
        if (line.texture == nullptr) continue;
        const float w = static_cast<float>(line.width) / sx, h = static_cast<float>(line.height) / sy;
        float left = lo.x;
        if (column == 1) left = (lo.x + hi.x - w) * 0.5f;
        if (column == 2) left = hi.x - w;
        Vec2 qlo{left, lineTop - h};
        if (upright) {
            // Whole pixels: glyphs drawn one texel to one pixel stay crisp.
            const Vec2 at = toPixels.Apply({left, lineTop});
            qlo.x += (std::round(at.x) - at.x) / toPixels.a;
            qlo.y += (std::round(at.y) - at.y) / toPixels.d;
        }
        mesh_.Clear();
        AddQuad(mesh_, toPixels, qlo, {qlo.x + w, qlo.y + h}, color);
        mesh_.Draw(renderer_, line.texture);
    }
}

void SceneRenderer::DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    // The thumb spans the shown part of the view's content along the
    // track, from its upper end; a short part still gets a thumb one can see.
    float from = 0, to = 0;
    if (!track.ScrollbarOf()->ShownSpan(&from, &to)) return;
    const float length = hi.y - lo.y, width = hi.x - lo.x;
    if (!(length > 0) || !(width > 0)) return;
    const float least = std::min(length, std::max(length * 0.08f, width * 2.0f));
    float top = hi.y - from * length, bottom = hi.y - to * length;
    if (top - bottom < least) {
        const float middle = std::clamp((top + bottom) * 0.5f, lo.y + least * 0.5f, hi.y - least * 0.5f);
        top = middle + least * 0.5f;
        bottom = middle - least * 0.5f;
    }
    mesh_.Clear();
    AddShape(mesh_, toPixels, Shape::Rounded, width * 0.5f, {lo.x, bottom}, {hi.x, top}, Tint(track.ThumbColor()));
    mesh_.Draw(renderer_, nullptr);
}

void SceneRenderer::DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi) {
    // The slider's own image is its track; the knob marks the value along
    // its longer side (left to right, or bottom to top when upright).
    const Vec2 size = hi - lo;
    const bool across = size.x >= size.y;
    const float thick = across ? size.y : size.x;
    if (!(thick > 0)) return;
    const float v = slider.Value();
    const Vec2 at = across ? Vec2{lo.x + size.x * v, (lo.y + hi.y) * 0.5f} : Vec2{(lo.x + hi.x) * 0.5f, lo.y + size.y * v};
    const float r = thick * 0.8f;
    mesh_.Clear();
    AddShape(mesh_, toPixels, Shape::Circle, 0, at - Vec2{r, r}, at + Vec2{r, r}, SDL_Color{40, 40, 48, 255});
    const float inner = r * 0.82f;
    AddShape(mesh_, toPixels, Shape::Circle, 0, at - Vec2{inner, inner}, at + Vec2{inner, inner},
             SDL_Color{245, 245, 250, 255});
    mesh_.Draw(renderer_, nullptr);
}

}  // namespace duelboard::sdl

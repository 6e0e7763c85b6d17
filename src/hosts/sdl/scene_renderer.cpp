#include "hosts/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {

SDL_Color Tint(const Rgba& c) { return ToSdlColor(c.r, c.g, c.b, c.a); }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Color InState(const Rgba& tint, const Button* button) { return Tint(ButtonLook(tint, button)); }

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
    const SDL_Rect content = ToSdl(view.Content());
    SDL_RenderSetClipRect(renderer_, &content);
    const Affine screenToPixels = view.PixelTransform();
    const Object* clippedBy = nullptr;  // the scroll view the clip is set for
    for (const Object* o : ShownInDrawingOrder(scene)) {
        if (o->GetImage() == nullptr && o->GetLabel() == nullptr && o->GetSlider() == nullptr) continue;
        // Rows of a scroll view show only inside it.
        const Object* in = o->ScrollView();
        if (in != clippedBy) {
            PixelRect area;
            if (in != nullptr && !VisibleArea(*o, view, &area)) continue;
            const SDL_Rect clip = ToSdl(in != nullptr ? area : view.Content());
            SDL_RenderSetClipRect(renderer_, &clip);
            clippedBy = in;
        }
        const Affine toPixels = screenToPixels * o->WorldTransform();
        if (!Finite(toPixels)) continue;
        const Vec2 size = o->RectSize();
        const Vec2 lo = (size * o->Rect().pivot) * -1.0f;
        const Vec2 hi = lo + size;
        if (const Image* im = o->GetImage()) DrawImage(*im, InState(im->Color(), o->GetButton()), toPixels, lo, hi);
        if (o->ScrollbarOf() != nullptr) DrawThumb(*o, toPixels, lo, hi);
        if (const Label* l = o->GetLabel()) DrawLabel(*l, Tint(CaptionLook(l->ShownColor(), o->GetButton())), toPixels, lo, hi);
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

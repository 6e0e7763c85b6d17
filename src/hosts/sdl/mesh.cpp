#include "hosts/sdl/mesh.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Beyond this a vertex is a mistake (a runaway zoom, a NaN); the software
// renderer's fixed-point rasteriser must never see it.
constexpr float kMaxCoordinate = 1e6f;
// A picture repeated more often than this is drawn stretched instead.
constexpr int kMaxTiles = 64;

SDL_FPoint Map(const Affine& m, Vec2 p) {
    const Vec2 q = m.Apply(p);
    return {q.x, q.y};
}

float PixelScaleX(const Affine& m) { return std::hypot(m.a, m.b); }
float PixelScaleY(const Affine& m) { return std::hypot(m.c, m.d); }

// A point on a shape's edge and the direction away from the filled side.
struct EdgePoint {
    Vec2 p, n;
};

SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Half a pixel in the frame's units along each axis.
Vec2 HalfPixel(const Affine& m) {
    const float sx = PixelScaleX(m), sy = PixelScaleY(m);
    return {sx > 0 ? 0.5f / sx : 0.0f, sy > 0 ? 0.5f / sy : 0.0f};
}

Vec2 Inside(const EdgePoint& e, Vec2 h) { return e.p - e.n * h; }
Vec2 Outside(const EdgePoint& e, Vec2 h) { return e.p + e.n * h; }

// The one-pixel fade along a closed edge loop: opaque on the filled side,
// clear on the other.
void AddFringe(Mesh& mesh, const Affine& m, const std::vector<EdgePoint>& loop, Vec2 h, SDL_Color color) {
    const std::size_t n = loop.size();
    const int first = static_cast<int>(mesh.VertexCount());
    for (const EdgePoint& e : loop) {
        mesh.AddVertex(Map(m, Inside(e, h)), color);
        mesh.AddVertex(Map(m, Outside(e, h)), Transparent(color));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int a = first + static_cast<int>(2 * i), b = first + static_cast<int>(2 * ((i + 1) % n));
        mesh.AddTriangle(a, a + 1, b + 1);
        mesh.AddTriangle(a, b + 1, b);
    }
}

// A convex shape: a fan from its middle to the inner side of its edge.
void AddConvex(Mesh& mesh, const Affine& m, const std::vector<EdgePoint>& loop, Vec2 middle, Vec2 h, SDL_Color color) {
    const int centre = mesh.AddVertex(Map(m, middle), color);
    const int first = static_cast<int>(mesh.VertexCount());
    for (const EdgePoint& e : loop) mesh.AddVertex(Map(m, Inside(e, h)), color);
    const int n = static_cast<int>(loop.size());
    for (int i = 0; i < n; ++i) mesh.AddTriangle(centre, first + i, first + (i + 1) % n);
    AddFringe(mesh, m, loop, h, color);
}

std::vector<EdgePoint> Ellipse(Vec2 middle, Vec2 radii, int segments, bool normalsInward) {
    std::vector<EdgePoint> loop;
    loop.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(t), s = std::sin(t);
        Vec2 n{radii.x > 0 ? c / radii.x : c, radii.y > 0 ? s / radii.y : s};
        const float len = std::hypot(n.x, n.y);
        n = len > 0 ? n * (1.0f / len) : Vec2{c, s};
        if (normalsInward) n = n * -1.0f;
        loop.push_back({middle + Vec2{radii.x * c, radii.y * s}, n});
    }
    return loop;
}

int CircleSegments(const Affine& m, Vec2 radii) {
    const float px = std::max(radii.x * PixelScaleX(m), radii.y * PixelScaleY(m));
    if (!std::isfinite(px)) return 16;
    return std::clamp(static_cast<int>(std::ceil(px * 0.75f)), 16, 192);
}

std::vector<EdgePoint> RoundedLoop(const Affine& m, Vec2 lo, Vec2 hi, float r) {
    const float rpx = r * std::max(PixelScaleX(m), PixelScaleY(m));
    const int steps = std::clamp(static_cast<int>(std::ceil(std::isfinite(rpx) ? rpx * 0.4f : 3)), 3, 48);
    const Vec2 corners[4] = {{hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}, {hi.x - r, lo.y + r}};
    std::vector<EdgePoint> loop;
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i <= steps; ++i) {
            const float t = (static_cast<float>(q) + static_cast<float>(i) / static_cast<float>(steps)) * kPi * 0.5f;
            const Vec2 n{std::cos(t), std::sin(t)};
            loop.push_back({corners[q] + n * r, n});
        }
    }
    return loop;
}

std::vector<EdgePoint> RectLoop(Vec2 lo, Vec2 hi) {
    // Corner normals of (±1, ±1) push each corner out along both of its edges.
    return {{{hi.x, hi.y}, {1, 1}}, {{lo.x, hi.y}, {-1, 1}}, {{lo.x, lo.y}, {-1, -1}}, {{hi.x, lo.y}, {1, -1}}};
}

// Texture coordinates along one axis: the stretch [0, 1] of the rectangle
// shows picture coordinates from `start` to `start + count`, cut where the
// picture repeats.
struct Span {
    float s0, s1;  // fractions of the rectangle
    float u0, u1;  // fractions of the picture
};

std::vector<Span> Spans(float start, float count) {
    const float end = start + count;
    if (!std::isfinite(start) || !std::isfinite(end)) return {{0, 1, 0, 1}};
    const float frac = start - std::floor(start);
    if (std::fabs(count) < 1e-6f) return {{0, 1, frac, frac}};
    const float low = std::min(start, end), high = std::max(start, end);
    if (high - low > kMaxTiles) return {{0, 1, 0, 1}};
    std::vector<float> cuts = {0.0f};
    for (float k = std::floor(low) + 1; k < high; k += 1) cuts.push_back((k - start) / count);
    cuts.push_back(1.0f);
    std::sort(cuts.begin(), cuts.end());
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float s0 = cuts[i], s1 = cuts[i + 1];
        if (s1 - s0 <= 0) continue;
        const float cell = std::floor(start + count * (s0 + s1) * 0.5f);
        spans.push_back({s0, s1, start + count * s0 - cell, start + count * s1 - cell});
    }
    return spans;
}

}  // namespace

SDL_Color ToSdlColor(float r, float g, float b, float a) {
    auto ch = [](float v) {
        if (!(v > 0)) return Uint8{0};
        if (v >= 1) return Uint8{255};
        return static_cast<Uint8>(std::lround(v * 255.0f));
    };
    return {ch(r), ch(g), ch(b), ch(a)};
}

int Mesh::AddVertex(SDL_FPoint at, SDL_Color color, SDL_FPoint uv) {
    vertices_.push_back({at, color, uv});
    return static_cast<int>(vertices_.size() - 1);
}

void Mesh::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

bool Mesh::LastVerticesSane(std::size_t count) const {
    const std::size_t from = count > vertices_.size() ? 0 : vertices_.size() - count;
    for (std::size_t i = from; i < vertices_.size(); ++i) {
        const SDL_FPoint p = vertices_[i].position;
        if (!(std::fabs(p.x) <= kMaxCoordinate) || !(std::fabs(p.y) <= kMaxCoordinate)) return false;
    }
    return true;
}

void Mesh::DropFrom(std::size_t vertex, std::size_t index) {
    if (vertex < vertices_.size()) vertices_.resize(vertex);
    if (index < indices_.size()) indices_.resize(index);
}

bool Mesh::Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
    if (indices_.empty()) return true;
    return SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size())) == 0;
}

void AddQuad(Mesh& mesh, const Affine& m, Vec2 lo, Vec2 hi, SDL_Color color, SDL_FPoint uvAtLo, SDL_FPoint uvAtHi) {
    const std::size_t v0 = mesh.VertexCount(), i0 = mesh.IndexCount();
    // Upper left first: SDL's software renderer turns an upright quad into a
    // plain copy, and when the quad starts at another corner it takes a
    // flipping path that smears small textures.
    const int a = mesh.AddVertex(Map(m, {lo.x, hi.y}), color, {uvAtLo.x, uvAtHi.y});
    const int b = mesh.AddVertex(Map(m, {hi.x, hi.y}), color, {uvAtHi.x, uvAtHi.y});
    const int c = mesh.AddVertex(Map(m, {hi.x, lo.y}), color, {uvAtHi.x, uvAtLo.y});
    const int d = mesh.AddVertex(Map(m, {lo.x, lo.y}), color, {uvAtLo.x, uvAtLo.y});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
    if (!mesh.LastVerticesSane(4)) mesh.DropFrom(v0, i0);
}

void AddTiledQuad(Mesh& mesh, const Affine& m, Vec2 lo, Vec2 hi, SDL_Color color, Vec2 offset, Vec2 tiling) {
    const Vec2 size = hi - lo;
    for (const Span& x : Spans(offset.x, tiling.x)) {
        for (const Span& y : Spans(offset.y, tiling.y)) {
            const Vec2 a{lo.x + size.x * x.s0, lo.y + size.y * y.s0};
            const Vec2 b{lo.x + size.x * x.s1, lo.y + size.y * y.s1};
            // The picture's v runs upward like the frame; a texture's runs down.
            AddQuad(mesh, m, a, b, color, {x.u0, 1 - y.u0}, {x.u1, 1 - y.u1});
        }
    }
}

void AddShape(Mesh& mesh, const Affine& m, Shape shape, float radius, Vec2 lo, Vec2 hi, SDL_Color color) {
    if (!(hi.x > lo.x) || !(hi.y > lo.y) || color.a == 0) return;
    const std::size_t v0 = mesh.VertexCount(), i0 = mesh.IndexCount();
    const Vec2 h = HalfPixel(m);
    const Vec2 middle = (lo + hi) * 0.5f;
    const Vec2 radii = (hi - lo) * 0.5f;
    const float shortest = std::min(radii.x, radii.y);
    if (!std::isfinite(radius) || radius < 0) radius = 0;
    const bool upright = m.b == 0 && m.c == 0;

    if (shape == Shape::Rounded && radius <= 0) shape = Shape::Rect;
    switch (shape) {
        case Shape::Rect:
            // An upright rectangle has crisp pixel edges; only a turned one fades.
            if (upright)
                AddQuad(mesh, m, lo, hi, color);
            else
                AddConvex(mesh, m, RectLoop(lo, hi), middle, h, color);
            break;
        case Shape::Rounded:
            AddConvex(mesh, m, RoundedLoop(m, lo, hi, std::min(radius, shortest)), middle, h, color);
            break;
        case Shape::Circle:
            AddConvex(mesh, m, Ellipse(middle, radii, CircleSegments(m, radii), false), middle, h, color);
            break;
        case Shape::Ring: {
            // Without a width a ring is a tenth of its size thick.
            const float width = std::min(radius > 0 ? radius : shortest * 0.2f, shortest);
            const int segments = CircleSegments(m, radii);
            const auto outer = Ellipse(middle, radii, segments, false);
            const Vec2 innerRadii{radii.x - width, radii.y - width};
            if (innerRadii.x <= 0 || innerRadii.y <= 0) {
                AddConvex(mesh, m, outer, middle, h, color);
                break;
            }
            const auto inner = Ellipse(middle, innerRadii, segments, true);
            const int first = static_cast<int>(mesh.VertexCount());
            for (int i = 0; i < segments; ++i) {
                mesh.AddVertex(Map(m, Inside(outer[static_cast<std::size_t>(i)], h)), color);
                mesh.AddVertex(Map(m, Inside(inner[static_cast<std::size_t>(i)], h)), color);
            }
            for (int i = 0; i < segments; ++i) {
                const int a = first + 2 * i, b = first + 2 * ((i + 1) % segments);
                mesh.AddTriangle(a, a + 1, b + 1);
                mesh.AddTriangle(a, b + 1, b);
            }
            AddFringe(mesh, m, outer, h, color);
            AddFringe(mesh, m, inner, h, color);
            break;
        }
    }
    if (!mesh.LastVerticesSane(mesh.VertexCount() - v0)) mesh.DropFrom(v0, i0);
}

}  // namespace duelboard::sdl

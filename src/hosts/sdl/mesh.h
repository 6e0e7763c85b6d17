#pragma once
// Triangles for SDL_RenderGeometry: the quads of pictures and text, and the
// shapes the renderer draws itself (rectangle, rounded rectangle, circle,
// ring). Every shape is built in the object's own frame and mapped to pixels
// by one affine map, so turned and scaled objects come out right.
#include <SDL.h>

#include <string>
#include <vector>

#include "hosts/common/shapes.h"
#include "platform/geometry.h"

namespace duelboard::sdl {

class Mesh {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    bool Empty() const { return indices_.empty(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // False when the renderer refused; an empty mesh draws nothing.
    bool Draw(SDL_Renderer* renderer, SDL_Texture* texture) const;

    int AddVertex(SDL_FPoint at, SDL_Color color, SDL_FPoint uv = {0, 0});
    void AddTriangle(int a, int b, int c);
    // False (and the mesh unchanged) when any vertex of the last `count`
    // added is not a finite, sane pixel position; the caller then drops them.
    bool LastVerticesSane(std::size_t count) const;
    void DropFrom(std::size_t vertex, std::size_t index);
    std::size_t VertexCount() const { return vertices_.size(); }
    std::size_t IndexCount() const { return indices_.size(); }

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

SDL_Color ToSdlColor(float r, float g, float b, float a);

// A rectangle [lo, hi] of the object's frame showing texture coordinates
// uv0 (at lo) to uv1 (at hi); v runs downward in the texture, y upward in the frame.
void AddQuad(Mesh& mesh, const Affine& toPixels, Vec2 lo, Vec2 hi, SDL_Color color, SDL_FPoint uvAtLo = {0, 1},
             SDL_FPoint uvAtHi = {1, 0});

// A picture stretched over [lo, hi] with a texture offset and tiling: the
// picture repeats `tiling` times across the rectangle, shifted by `offset`
// (fractions of the picture, v upward).
void AddTiledQuad(Mesh& mesh, const Affine& toPixels, Vec2 lo, Vec2 hi, SDL_Color color, Vec2 offset, Vec2 tiling);

// A filled shape inscribed in [lo, hi]. `radius` is the corner radius of a
// rounded rectangle and the width of a ring, in the frame's units. Curved
// and turned edges get a one-pixel fade so they do not look jagged.
void AddShape(Mesh& mesh, const Affine& toPixels, Shape shape, float radius, Vec2 lo, Vec2 hi, SDL_Color color);

}  // namespace duelboard::sdl

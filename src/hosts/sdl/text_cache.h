#pragma once
// Labels set in type: the largest size up to the label's limit at which its
// lines fit the rectangle, and one texture per rendered line. Both are kept
// while the label stays the same, so an unchanged label is never measured
// or rasterised again. The textures are held within a budget of bytes:
// past it, the entries unused the longest go first (a counting display
// makes a new text every frame, and a large display's texture is a third
// of a megabyte), never one the current frame used.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "hosts/sdl/font_book.h"

namespace duelboard::sdl {

struct TextLine {
    std::string text;
    SDL_Texture* texture = nullptr;  // white glyphs; owned by the cache; null for an empty line
    int width = 0, height = 0;       // pixels
};

struct TextBlock {
    int face = -1;
    int pixels = 0;    // the size the text fits at
    int lineSkip = 0;  // pixels from one line's top to the next
    int lineHeight = 0;
    std::vector<TextLine> lines;
    int Height() const { return lines.empty() ? 0 : static_cast<int>(lines.size() - 1) * lineSkip + lineHeight; }
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` in layout font `font` fitted into a box of boxWidth x boxHeight
    // pixels at no more than maxPixels; lines split at '\n'. Null when there
    // is nothing to draw. Valid until the next EndFrame.
    const TextBlock* Fit(const std::string& font, const std::string& text, float boxWidth, float boxHeight,
                         float maxPixels);
    // Call once per drawn frame: forgets what went unused while too much is kept.
    void EndFrame();

    // How many lines have been rasterised so far.
    std::uint64_t Rasterised() const { return rasterised_; }
    // The texture bytes kept, and the budget they are held to.
    std::size_t Bytes() const { return bytes_; }
    static constexpr std::size_t kDefaultBudget = std::size_t{16} << 20;
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        TextBlock block;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    // The size the lines would fit at if type scaled exactly with its size.
    int Estimate(int face, const std::vector<std::string>& lines, int boxW, int boxH);
    bool Measure(TTF_Font* font, const std::vector<std::string>& lines, int boxW, int boxH) const;
    // Returns the bytes of the textures made.
    std::size_t Rasterise(TextBlock& block);
    static void Free(TextBlock& block);

    SDL_Renderer* renderer_;
    FontBook& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t rasterised_ = 0;
    std::size_t bytes_ = 0;
    std::size_t budget_ = kDefaultBudget;
};

}  // namespace duelboard::sdl

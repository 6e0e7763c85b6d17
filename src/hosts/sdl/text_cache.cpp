#include "hosts/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {

// Sizes past this are not text any more but a texture the renderer may refuse.
constexpr int kMaxPixels = 1024;
// A box wider or taller than any screen (a label zoomed far past the edges)
// is measured as this, so a long text never asks for a vast line texture.
constexpr int kMaxBox = 8192;
// A label holding a whole book would take seconds to measure; past this it
// is cut, which is plenty for any screen.
constexpr std::size_t kMaxText = 8192;
constexpr std::size_t kMaxLines = 200;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (lines.size() < kMaxLines) {
        const auto nl = text.find('\n', from);
        std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return lines;
}

int ToPixels(float v) {
    if (!(v > 0)) return 0;
    if (v > 1e6f) return 1000000;
    return static_cast<int>(std::floor(v + 0.001f));
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) Free(e.block);
}

void TextCache::Free(TextBlock& block) {
    for (TextLine& l : block.lines) {
        if (l.texture != nullptr) SDL_DestroyTexture(l.texture);
        l.texture = nullptr;
    }
}

bool TextCache::Measure(TTF_Font* font, const std::vector<std::string>& lines, int boxW, int boxH) const {
    const int height = (static_cast<int>(lines.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    if (height > boxH) return false;
    for (const std::string& l : lines) {
        int w = 0;
        if (!l.empty() && (TTF_SizeUTF8(font, l.c_str(), &w, nullptr) != 0 || w > boxW)) return false;
    }
    return true;
}

std::size_t TextCache::Rasterise(TextBlock& block) {
    TTF_Font* font = fonts_.Face(block.face, block.pixels);
    if (font == nullptr) return 0;
    std::size_t bytes = 0;
    for (TextLine& l : block.lines) {
        if (l.text.empty()) continue;
        // White glyphs; the label's colour and alpha come from the vertices.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), SDL_Color{255, 255, 255, 255});
        ++rasterised_;
        if (s == nullptr) continue;
        l.texture = SDL_CreateTextureFromSurface(renderer_, s);
        l.width = s->w;
        l.height = s->h;
        SDL_FreeSurface(s);
        if (l.texture != nullptr) {
            SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
            bytes += static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) * 4;
        }
    }
    return bytes;
}

int TextCache::Estimate(int face, const std::vector<std::string>& lines, int boxW, int boxH) {
    TTF_Font* font = fonts_.Face(face, FontBook::kOpenSize);
    if (font == nullptr) return 1;
    const double at = FontBook::kOpenSize;
    const int height = (static_cast<int>(lines.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    double best = height > 0 ? at * boxH / height : at;
    for (const std::string& l : lines) {
        int w = 0;
        if (!l.empty() && TTF_SizeUTF8(font, l.c_str(), &w, nullptr) == 0 && w > 0)
            best = std::min(best, at * boxW / w);
    }
    return best >= kMaxPixels ? kMaxPixels : static_cast<int>(best);
}

const TextBlock* TextCache::Fit(const std::string& font, const std::string& text, float boxWidth, float boxHeight,
                                float maxPixels) {
    const int boxW = std::min(ToPixels(boxWidth), kMaxBox), boxH = std::min(ToPixels(boxHeight), kMaxBox);
    int maxPx = ToPixels(maxPixels);
    if (maxPx > kMaxPixels) maxPx = kMaxPixels;
    if (text.empty() || boxW < 1 || boxH < 1 || maxPx < 1) return nullptr;

    std::string key = font;
    key += '\0';
    key += std::to_string(boxW) + 'x' + std::to_string(boxH) + '@' + std::to_string(maxPx);
    key += '\0';
    key.append(text, 0, kMaxText);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return &it->second.block;
    }

    TextBlock block;
    const std::string body = text.substr(0, kMaxText);
    block.face = fonts_.FaceFor(font, body);
    const std::vector<std::string> lines = SplitLines(body);
    // Type scales nearly in proportion to its size, so the text measured at
    // the face's first size tells where the largest size that fits lies;
    // that size and the next one up settle it, and only when hinting has
    // moved the answer further is the range halved. Below the smallest size
    // it overflows, as best-fit text does.
    auto fits = [&](int px) {
        TTF_Font* f = fonts_.Face(block.face, px);
        return f != nullptr && Measure(f, lines, boxW, boxH);
    };
    int lo = 1, hi = maxPx;
    const int guess = std::clamp(Estimate(block.face, lines, boxW, boxH), 1, maxPx);
    if (fits(guess)) {
        lo = guess;
        if (lo < hi && !fits(lo + 1))
            hi = lo;
        else if (lo < hi)
            lo = lo + 1;
    } else {
        hi = guess - 1;
        if (hi > lo) {
            if (fits(hi))
                lo = hi;
            else
                --hi;
        }
    }
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    TTF_Font* f = fonts_.Face(block.face, lo);
    if (f == nullptr) return nullptr;
    block.pixels = lo;
    block.lineSkip = TTF_FontLineSkip(f);
    block.lineHeight = TTF_FontHeight(f);
    for (const std::string& l : lines) block.lines.push_back({l, nullptr, 0, 0});
    const std::size_t bytes = Rasterise(block);
    Entry& e = entries_[key];
    e.block = std::move(block);
    e.lastUse = frame_;
    e.bytes = bytes;
    bytes_ += bytes;
    return &e.block;
}

void TextCache::EndFrame() {
    if (bytes_ > budget_) {
        std::vector<decltype(entries_)::iterator> unused;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastUse < frame_) unused.push_back(it);
        }
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
        for (auto it : unused) {
            if (bytes_ <= budget_) break;
            bytes_ -= it->second.bytes;
            Free(it->second.block);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace duelboard::sdl

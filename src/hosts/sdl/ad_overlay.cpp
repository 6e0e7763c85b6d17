/*
 * Shows the state of a simulated ad network over the app and decides which presses belong to it.
 * Draw, Look, Covers and Release each ask the network for a shown card first and for a banner
 * second, so a card hides the banner and takes all input. Drawing and hit tests share BannerRect
 * and CloseRect, which keeps what is seen and what can be pressed in step. No ad state is kept
 * here: it is read from the network on each call, and Release passes closes and taps back to it.
 */
#include "hosts/sdl/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/services.h"

namespace duelboard::sdl {

namespace {

constexpr SDL_Color kCard{20, 32, 51, 255};
constexpr SDL_Color kBannerFill{242, 193, 78, 255};
constexpr SDL_Color kInk{14, 18, 23, 255};
constexpr SDL_Color kLight{242, 244, 248, 255};
constexpr SDL_Color kDim{195, 204, 216, 255};
constexpr SDL_Color kCloseFill{58, 68, 82, 255};

int Px(float v) { return static_cast<int>(std::lround(v)); }

// The left and top edges count as inside, the right and bottom ones do not: with x 0 and w 468,
// 467.9 hits and 468 misses.
bool Inside(const SDL_Rect& r, float x, float y) {
    return x >= static_cast<float>(r.x) && y >= static_cast<float>(r.y) && x < static_cast<float>(r.x + r.w) &&
           y < static_cast<float>(r.y + r.h);
}

// Rounds up, so the countdown reads 1 until the time is really gone: 4.2 gives 5, 0.3 gives 1, and
// a negative rest gives 0.
std::string Seconds(float left) { return IntText(static_cast<std::int64_t>(std::ceil(std::max(left, 0.0f)))); }

}  // namespace

SDL_Rect BannerRect(float unit) { return {0, 0, Px(468 * unit), Px(60 * unit)}; }

SDL_Rect CloseRect(int width, int /*height*/, float unit) {
    const int side = Px(130 * unit);
    // Measured from the right edge: at width 1080 and unit 1 the side is 130 and x is 1080 - 130 -
    // 30 = 920.
    return {width - side - Px(30 * unit), Px(30 * unit), side, side};
}

void AdOverlay::Fill(const SDL_Rect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

void AdOverlay::Text(const char* font, const std::string& text, const SDL_Rect& box, float maxPixels, SDL_Color c) {
    const TextBlock* block = text_.Fit(font, text, static_cast<float>(box.w), static_cast<float>(box.h), maxPixels);
    if (block == nullptr) return;
    int y = box.y + (box.h - block->Height()) / 2;
    for (const TextLine& line : block->lines) {
        if (line.texture != nullptr) {
            const SDL_Rect at{box.x + (box.w - line.width) / 2, y, line.width, line.height};
            // SDL keeps the modulation on the texture after the copy, so it is set for each draw;
            // otherwise the colour of an earlier use would show.
            SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(line.texture, c.a);
            SDL_RenderCopy(renderer_, line.texture, nullptr, &at);
        }
        // A line without a texture still takes up its height, so the lines below it keep their
        // place.
        y += block->lineSkip;
    }
}

std::string AdOverlay::Look(const SimulatedAdNetwork& network, float unit) {
    char look[96];
    if (const auto& card = network.ShownCard()) {
        // The time goes in as the whole seconds that Draw prints, so 4.2 and 4.9 give the same
        // text and the look changes once a second, not with every frame.
        std::snprintf(look, sizeof look, "card %d %s %d %d %g", static_cast<int>(card->kind),
                      Seconds(card->left).c_str(), card->Closable() ? 1 : 0, card->rewarded ? 1 : 0,
                      static_cast<double>(unit));
        return look;
    }
    if (!network.Banner()) return {};
    std::snprintf(look, sizeof look, "banner %g", static_cast<double>(unit));
    return look;
}

void AdOverlay::Draw(const SimulatedAdNetwork& network, int width, int height, float unit, const SDL_Rect* clip) {
    // A null clip turns clipping off. Both ways out set it back to null, because the renderer
    // keeps the clip and would cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, clip);
    if (const auto& card = network.ShownCard()) {
        Fill({0, 0, width, height}, kCard);
        const bool video = card->kind == AdKind::Reward;
        const int mid = height / 2;
        Text("UI", video ? "Rewarded video" : "Advertisement", {0, mid - Px(330 * unit), width, Px(70 * unit)},
             48 * unit, kDim);
        Text("Display", "duelboard", {0, mid - Px(220 * unit), width, Px(220 * unit)}, 180 * unit, kLight);
        Text("UI", video ? "Watch to the end for 100 ad-free rounds." : "Thanks for keeping score with us!",
             {0, mid + Px(30 * unit), width, Px(80 * unit)}, 52 * unit, kLight);
        std::string status;
        if (video) {
            status = card->rewarded ? "Reward earned - close when you like" : "Reward in " + Seconds(card->left);
        } else {
            status = card->Closable() ? "You can close this ad now" : "Close in " + Seconds(card->left);
        }
        Text("UI", status, {0, mid + Px(150 * unit), width, Px(70 * unit)}, 44 * unit, kDim);
        Text("UI", "House ad of the simulated ad network", {0, height - Px(100 * unit), width, Px(60 * unit)},
             30 * unit, kDim);
        if (card->Closable()) {
            const SDL_Rect close = CloseRect(width, height, unit);
            Fill(close, kCloseFill);
            Text("Display", "X", close, 70 * unit, kLight);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    if (network.Banner()) {
        const SDL_Rect banner = BannerRect(unit);
        Fill(banner, kBannerFill);
        const SDL_Rect badge{banner.x + Px(8 * unit), banner.y + Px(12 * unit), Px(56 * unit), Px(36 * unit)};
        Fill(badge, kInk);
        Text("Display", "Ad", badge, 26 * unit, kBannerFill);
        // The text box starts where the badge ends and stops short of the banner's edge: at unit 1
        // it runs from 8 + 56 = 64 for 468 - 56 - 16 = 396, so to 460.
        Text("UI", "duelboard - keep every duel's score",
             {badge.x + badge.w, banner.y, banner.w - badge.w - Px(16 * unit), banner.h}, 28 * unit, kInk);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool AdOverlay::Covers(const SimulatedAdNetwork& network, float x, float y, float unit) {
    if (network.ShownCard()) return true;
    return network.Banner().has_value() && Inside(BannerRect(unit), x, y);
}

bool AdOverlay::Release(SimulatedAdNetwork& network, float x, float y, int width, int height, float unit) {
    if (network.ShownCard()) {
        // Only a release within the close rectangle reaches the network, but the card swallows the
        // others too.
        if (Inside(CloseRect(width, height, unit), x, y)) network.CloseCard();
        return true;
    }
    if (network.Banner() && Inside(BannerRect(unit), x, y)) {
        network.TapBanner();
        return true;
    }
    return false;
}

}  // namespace duelboard::sdl

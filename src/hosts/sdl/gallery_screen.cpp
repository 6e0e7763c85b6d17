/*
 * Shows a paged grid of thumbnails and turns a click, tap or key into one answer. Pick opens the
 * screen and asks the worker for a listing; Poll takes that listing, asks for thumbnails through
 * ShowPage and turns finished surfaces into textures for Draw. Handle works out what was hit and,
 * through Act, turns the page or stores the answer, which closes the screen. The completion stays
 * pending until the owner takes the answer with TakeAnswer and passes it to Complete. Poll must
 * therefore be called regularly while the screen is open, or neither files nor pictures appear.
 */
#include "hosts/sdl/gallery_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "settings/gallery_texts.h"

namespace duelboard::sdl {

namespace {

// Passed to the worker as its size. Draw fits whatever comes back to the cell, so this affects
// sharpness and memory, not layout.
constexpr int kThumbSide = 384;
constexpr SDL_Color kScreen{14, 18, 23, 255};
constexpr SDL_Color kBar{28, 34, 43, 255};
constexpr SDL_Color kKey{44, 52, 64, 255};
constexpr SDL_Color kCell{22, 27, 34, 255};
constexpr SDL_Color kText{242, 244, 248, 255};
constexpr SDL_Color kDim{142, 153, 168, 255};

void Fill(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

// The right and bottom edges are outside, so two boxes that touch never both claim a point.
bool Inside(const SDL_FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// One line of text centred (or left-aligned) in a box, white glyphs tinted.
void Text(SDL_Renderer* r, TextCache& text, const std::string& s, const SDL_FRect& box, SDL_Color c, bool left) {
    const TextBlock* block = text.Fit("", s, box.w, box.h, box.h * 0.5f);
    if (block == nullptr || block->lines.empty() || block->lines[0].texture == nullptr) return;
    const TextLine& line = block->lines[0];
    // A texture keeps its colour and alpha modulation between draws, so both are set before every
    // copy.
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    const float x = left ? box.x : box.x + (box.w - static_cast<float>(line.width)) * 0.5f;
    // Whole pixels keep the glyphs from being blurred across two.
    const SDL_FRect at{std::round(x), std::round(box.y + (box.h - static_cast<float>(line.height)) * 0.5f),
                       static_cast<float>(line.width), static_cast<float>(line.height)};
    SDL_RenderCopyF(r, line.texture, nullptr, &at);
}

}  // namespace

GalleryScreen::GalleryScreen(std::string folder) : folder_(std::move(folder)), worker_(kThumbSide) {}

// Destroying an SDL renderer frees its textures too, so this screen must go before the renderer
// given to Poll.
GalleryScreen::~GalleryScreen() { ForgetTextures(); }

void GalleryScreen::Pick(const std::string& title, const std::string&, int, Completion done) {
    // Only PNG and JPEG files are offered, whatever kind of image is asked for.
    done_ = std::move(done);
    // An empty title keeps the one from the previous opening.
    if (!title.empty()) title_ = title;
    // An answer left from an earlier opening would otherwise be taken as the answer to this one.
    answer_.reset();
    open_ = true;
    listed_ = false;
    files_.clear();
    page_ = 0;
    ForgetTextures();
    // Listed afresh at every opening: the folder may have new photos.
    worker_.List(folder_);
}

// Hands the result to whoever called Pick; false when no request is pending. The completion is
// moved out and the screen closed before the call, so a completion that calls Pick again keeps its
// new request and its open screen.
bool GalleryScreen::Complete(std::optional<std::string> path) {
    if (!done_) return false;
    Completion done = std::move(done_);
    // A moved-from std::function has an unspecified state, and Pending tests this one.
    done_ = nullptr;
    Close();
    done(std::move(path));
    return true;
}

// Ends the request without calling its completion.
void GalleryScreen::Drop() {
    done_ = nullptr;
    answer_.reset();
    Close();
}

std::optional<std::optional<std::string>> GalleryScreen::TakeAnswer() {
    std::optional<std::optional<std::string>> a = std::move(answer_);
    // Moving from an optional leaves it engaged, so without the reset the same answer would be
    // given out again.
    answer_.reset();
    return a;
}

void GalleryScreen::Answer(std::optional<std::string> path) {
    // Assigning the inner optional engages the outer one even when it holds no path; that is how
    // Cancel differs from no answer yet.
    answer_ = std::move(path);
    Close();
}

// Leaves done_ and files_ alone: the request is still pending after an answer, and Act passes a
// path that lives in files_.
void GalleryScreen::Close() {
    open_ = false;
    worker_.Want({});
    ForgetTextures();
}

void GalleryScreen::ForgetTextures() {
    for (auto& [path, t] : thumbs_) {
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
    // Entries marking pictures that cannot be shown go too, so those files get another try.
    thumbs_.clear();
}

int GalleryScreen::Pages() const {
    // Rounds up: 13 files give (13 + 11) / 12 = 2 pages, 12 give 1, and none gives 0, raised to 1.
    return std::max<int>(1, static_cast<int>((files_.size() + kPerPage - 1) / kPerPage));
}

void GalleryScreen::ShowPage(int page) {
    page_ = std::clamp(page, 0, Pages() - 1);
    // This page first, then the next one so that paging on is quick; the
    // textures of pages further away are let go.
    std::vector<std::string> wanted;
    // With 30 files and page 1, from is 12 and to is min(30, 36) = 30, so files 12 to 29 are
    // wanted; keepFrom is 0, so the page before stays as well.
    const int from = page_ * kPerPage;
    const int to = std::min<int>(static_cast<int>(files_.size()), from + 2 * kPerPage);
    for (int i = from; i < to; ++i) {
        // A file that failed has an entry too, so it is not asked for again while that entry is
        // kept.
        if (thumbs_.count(files_[static_cast<std::size_t>(i)]) == 0)
            wanted.push_back(files_[static_cast<std::size_t>(i)]);
    }
    const int keepFrom = std::max(0, from - kPerPage);
    for (auto it = thumbs_.begin(); it != thumbs_.end();) {
        // A path no longer in files_ gets the index files_.size(), which is never below `to`, so
        // its entry is dropped.
        const auto at = std::find(files_.begin(), files_.end(), it->first) - files_.begin();
        if (at < keepFrom || at >= to) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = thumbs_.erase(it);
        } else {
            ++it;
        }
    }
    worker_.Want(std::move(wanted));
}

bool GalleryScreen::Poll(SDL_Renderer* renderer) {
    if (!open_) return false;
    bool changed = false;
    // The listing is taken before the thumbnails because ShowPage keeps or drops entries by their
    // place in files_.
    if (auto listing = worker_.TakeListing()) {
        files_ = std::move(*listing);
        listed_ = true;
        ShowPage(0);
        changed = true;
    }
    for (auto& [path, surface] : worker_.TakeThumbnails()) {
        // Stored even when there is no surface or the texture fails: a null texture marks a file
        // that cannot be shown, while a missing entry means it is still being made.
        Thumb t;
        if (surface) {
            t.texture = SDL_CreateTextureFromSurface(renderer, surface.get());
            t.w = surface->w;
            t.h = surface->h;
        }
        auto old = thumbs_.find(path);
        // The map holds bare pointers, so a replaced texture must be destroyed here or it leaks.
        if (old != thumbs_.end() && old->second.texture != nullptr) SDL_DestroyTexture(old->second.texture);
        thumbs_[path] = t;
        changed = true;
    }
    return changed;
}

// A closed screen counts as settled. An open one cannot settle until Poll has taken the listing,
// since only that sets listed_.
bool GalleryScreen::Settled() const {
    if (!open_) return true;
    return listed_ && worker_.Idle();
}

// Draw and HitAt both measure here, so what is seen and what is hit agree. At 1280 x 720 the bar
// is 93.6, pad 14.04 and the keys 243.36 wide, leaving a grid of 1251.92 x 504.72 with cells of
// about 313 x 168.
GalleryScreen::Geometry GalleryScreen::Measure(int width, int height) {
    Geometry g;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // The floor of 44 pixels takes over below a height of about 338.
    g.bar = std::max(44.0f, h * 0.13f);
    const float pad = g.bar * 0.15f;
    const float keyW = std::max(g.bar * 2.6f, w * 0.16f);
    g.cancel = {w - keyW - pad, pad, keyW, g.bar - 2 * pad};
    g.previous = {pad, h - g.bar + pad, keyW, g.bar - 2 * pad};
    g.next = {w - keyW - pad, h - g.bar + pad, keyW, g.bar - 2 * pad};
    g.grid = {pad, g.bar + pad, w - 2 * pad, h - 2 * g.bar - 2 * pad};
    g.cellW = g.grid.w / kColumns;
    g.cellH = g.grid.h / kRows;
    return g;
}

GalleryScreen::Hit GalleryScreen::HitAt(float x, float y, int width, int height) const {
    const Geometry g = Measure(width, height);
    if (Inside(g.cancel, x, y)) return {Target::Cancel, -1};
    if (Inside(g.previous, x, y) && page_ > 0) return {Target::Previous, -1};
    if (Inside(g.next, x, y) && page_ + 1 < Pages()) return {Target::Next, -1};
    // On a very low or narrow window the grid shrinks to nothing or below; the cell tests keep the
    // divisions that follow valid.
    if (!Inside(g.grid, x, y) || !(g.cellW > 0) || !(g.cellH > 0)) return {};
    // Rounding near the right edge could give column 4, so it is held to the last one; the row
    // likewise.
    const int column = std::min(kColumns - 1, static_cast<int>((x - g.grid.x) / g.cellW));
    const int row = std::min(kRows - 1, static_cast<int>((y - g.grid.y) / g.cellH));
    // The index counts through all pages: page 1, row 2, column 3 is 12 + 8 + 3 = 23. Cells past
    // the last file hit nothing.
    const int index = page_ * kPerPage + row * kColumns + column;
    if (index >= static_cast<int>(files_.size())) return {};
    return {Target::Thumb, index};
}

bool GalleryScreen::Act(const Hit& hit) {
    switch (hit.target) {
        case Target::Cancel: Answer(std::nullopt); return true;
        case Target::Previous: ShowPage(page_ - 1); return true;
        case Target::Next: ShowPage(page_ + 1); return true;
        case Target::Thumb: {
            const std::string& path = files_[static_cast<std::size_t>(hit.index)];
            // A file the gallery could not show would not load either.
            auto t = thumbs_.find(path);
            // Only a known failure is refused; a picture whose thumbnail is still being made can
            // already be chosen.
            if (t != thumbs_.end() && t->second.texture == nullptr) return false;
            Answer(path);
            return true;
        }
        case Target::None: return false;
    }
    return false;
}

// A press only remembers what it hit; the release acts if it hits the same thing, so sliding off a
// control cancels the tap.
bool GalleryScreen::Handle(const SDL_Event& e, int width, int height, float pointScaleX, float pointScaleY) {
    if (!open_) return false;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; the finger events handle
            // those, and taking both would act twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            down_ = HitAt(static_cast<float>(e.button.x) * pointScaleX, static_cast<float>(e.button.y) * pointScaleY,
                          width, height);
            return false;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Hit up = HitAt(static_cast<float>(e.button.x) * pointScaleX,
                                 static_cast<float>(e.button.y) * pointScaleY, width, height);
            const bool same = up.target == down_.target && up.index == down_.index;
            // Cleared so that a release without a new press finds no target to match.
            down_ = {};
            return same && Act(up);
        }
        // Finger positions run from 0 to 1 across the window, so 0.5 on a width of 1280 is pixel
        // 640; no point scale applies.
        case SDL_FINGERDOWN: down_ = HitAt(e.tfinger.x * w, e.tfinger.y * h, width, height); return false;
        case SDL_FINGERUP: {
            const Hit up = HitAt(e.tfinger.x * w, e.tfinger.y * h, width, height);
            const bool same = up.target == down_.target && up.index == down_.index;
            down_ = {};
            return same && Act(up);
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.y < 0 && page_ + 1 < Pages()) return Act({Target::Next, -1});
            if (e.wheel.y > 0 && page_ > 0) return Act({Target::Previous, -1});
            return false;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: return Act({Target::Cancel, -1});
                case SDLK_RIGHT:
                // The page test makes the key report no change on the last page, where ShowPage
                // would only clamp back to the same one.
                case SDLK_PAGEDOWN: return page_ + 1 < Pages() && Act({Target::Next, -1});
                case SDLK_LEFT:
                case SDLK_PAGEUP: return page_ > 0 && Act({Target::Previous, -1});
                default: return false;
            }
        default: return false;
    }
}

void GalleryScreen::Draw(SDL_Renderer* r, TextCache& text, int width, int height) {
    const Geometry g = Measure(width, height);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Fill(r, {0, 0, w, h}, kScreen);
    Fill(r, {0, 0, w, g.bar}, kBar);
    Fill(r, {0, h - g.bar, w, g.bar}, kBar);
    const float pad = g.bar * 0.15f;
    Text(r, text, title_, {pad * 2, pad, g.cancel.x - pad * 4, g.bar - 2 * pad}, kText, true);
    Fill(r, g.cancel, kKey);
    Text(r, text, GalleryText(GalleryWord::Cancel, language_), g.cancel, kText, false);

    // files_ is also empty before the listing arrives, so listed_ must be tested first.
    if (!listed_) {
        Text(r, text, GalleryText(GalleryWord::Looking, language_), g.grid, kDim, false);
    } else if (files_.empty()) {
        Text(r, text, GalleryText(GalleryWord::NoneIn, language_) + folder_, g.grid, kDim, false);
    } else {
        // Half the gap is taken from each side of a cell. HitAt uses the full cell, so a tap in
        // the gap still counts for the nearest picture.
        const float gap = std::max(4.0f, g.cellH * 0.05f);
        const int from = page_ * kPerPage;
        for (int i = 0; i < kPerPage && from + i < static_cast<int>(files_.size()); ++i) {
            const SDL_FRect cell{g.grid.x + static_cast<float>(i % kColumns) * g.cellW + gap / 2,
                                 g.grid.y + static_cast<float>(i / kColumns) * g.cellH + gap / 2, g.cellW - gap,
                                 g.cellH - gap};
            Fill(r, cell, kCell);
            const std::string& path = files_[static_cast<std::size_t>(from) + static_cast<std::size_t>(i)];
            auto t = thumbs_.find(path);
            if (t == thumbs_.end()) continue;  // still being made: an empty cell
            if (t->second.texture == nullptr) {
                Text(r, text, GalleryText(GalleryWord::CannotShow, language_), cell, kDim, false);
                continue;
            }
            // The whole picture, centred in its cell.
            const float k =
                std::min(cell.w / static_cast<float>(t->second.w), cell.h / static_cast<float>(t->second.h));
            // k is the smaller ratio, so both sides fit: a 384 x 256 thumbnail in a 300 x 160 cell
            // gets 0.625 and is drawn 240 x 160 with 30 pixels free on the left and right.
            const float tw = static_cast<float>(t->second.w) * k, th = static_cast<float>(t->second.h) * k;
            const SDL_FRect at{cell.x + (cell.w - tw) / 2, cell.y + (cell.h - th) / 2, tw, th};
            SDL_RenderCopyF(r, t->second.texture, nullptr, &at);
        }
    }

    // The same conditions as in HitAt, so a key drawn dim is one that does not respond.
    const SDL_Color prevColour = page_ > 0 ? kText : kDim;
    const SDL_Color nextColour = page_ + 1 < Pages() ? kText : kDim;
    Fill(r, g.previous, kKey);
    Text(r, text, GalleryText(GalleryWord::Previous, language_), g.previous, prevColour, false);
    Fill(r, g.next, kKey);
    Text(r, text, GalleryText(GalleryWord::Next, language_), g.next, nextColour, false);
    char page[64];
    // page_ counts from 0, the label from 1.
    std::snprintf(page, sizeof page, "%d / %d", page_ + 1, Pages());
    Text(r, text, page,
         {g.previous.x + g.previous.w, h - g.bar + pad, g.next.x - g.previous.x - g.previous.w, g.bar - 2 * pad}, kDim,
         false);
}

}  // namespace duelboard::sdl

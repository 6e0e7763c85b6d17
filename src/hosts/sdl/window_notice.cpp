#include "hosts/sdl/window_notice.h"

#include <algorithm>
#include <cmath>

#include "settings/text_language.h"

namespace duelboard::sdl {

namespace {

// Each text in two lines where it would otherwise be small (an upright
// window); on one where that reads larger.
constexpr TextByLanguage kTexts[] = {
    // PictureRefused
    {{"This picture cannot be used:\nit is not a PNG or JPEG, is damaged, or is too large.",
      "無法使用這張圖片：\n不是 PNG 或 JPEG、已損壞或太大。", "无法使用这张图片：\n不是 PNG 或 JPEG、已损坏或太大。",
      "この画像は使えません。\nPNG・JPEG ではないか、壊れているか、大きすぎます。"}},
    // StoreMovedAside
    {{"The settings file was damaged:\nit was set aside, and the default settings are used.",
      "設定檔已損壞：\n已另存一旁，現在使用預設設定。", "设置文件已损坏：\n已另存一旁，现在使用默认设置。",
      "設定ファイルが壊れていたため別に移し、\n初期設定を使っています。"}},
    // StoreNotKept
    {{"Settings cannot be saved on this computer:\nchanges last until the app is closed.",
      "設定無法儲存在這部電腦上：\n變更只保留到關閉程式為止。",
      "设置无法保存在这台电脑上：\n更改只保留到关闭程序为止。",
      "このコンピューターに設定を保存できません。\n変更はアプリを閉じるまで有効です。"}},
    // SettingNotSaved
    {{"A setting could not be saved:\nit lasts until the app is closed.",
      "有一項設定未能儲存：\n只保留到關閉程式為止。", "有一项设置未能保存：\n只保留到关闭程序为止。",
      "設定を保存できませんでした。\nアプリを閉じるまで有効です。"}},
};

constexpr SDL_Color kBox{20, 24, 31, 235};
constexpr SDL_Color kEdge{242, 176, 60, 255};
constexpr SDL_Color kInk{242, 244, 248, 255};

}  // namespace

NoticeKind StoreNoticeKind(const std::string& notice) {
    // A store that was moved aside and replaced keeps what is set from now
    // on; every other notice ends in settings kept for this run only.
    const bool thisRunOnly = notice.find("for this run only") != std::string::npos;
    const bool movedAside = notice.find("moved to") != std::string::npos;
    return movedAside && !thisRunOnly ? NoticeKind::StoreMovedAside : NoticeKind::StoreNotKept;
}

const char* NoticeText(NoticeKind kind, std::int32_t language) {
    return kTexts[static_cast<std::size_t>(kind)].In(language);
}

namespace {

// The text on one line: a space where a Latin line ends, none after CJK
// punctuation.
std::string OneLine(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        const bool latin = at > 0 && static_cast<unsigned char>(text[at - 1]) < 0x80;
        text.replace(at, 1, latin ? " " : "");
    }
    return text;
}

}  // namespace

void WindowNotice::Say(NoticeKind kind) {
    kind_ = kind;
    asked_ = true;
}

bool WindowNotice::Changed(double now) {
    if (asked_) {
        asked_ = false;
        double& last = lastSaid_[static_cast<std::size_t>(kind_)];
        if (now - last < kQuietSeconds) return false;
        last = now;
        shown_ = true;
        since_ = now;
        return true;
    }
    if (shown_ && now - since_ >= kShownSeconds) {
        shown_ = false;
        return true;
    }
    return false;
}

void WindowNotice::Draw(SDL_Renderer* r, TextCache& text, int width, int height, std::int32_t language) const {
    if (!shown_) return;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // A strip along the bottom edge, clear of the life totals, tall enough
    // to read from across the table.
    const float boxH = std::clamp(std::min(w, h) * 0.12f, 28.0f, 120.0f);
    const float boxW = std::min(w * 0.94f, boxH * 22.0f);
    const SDL_FRect box{std::round((w - boxW) / 2), std::round(h - boxH - boxH * 0.25f), std::round(boxW),
                        std::round(boxH)};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_FRect edge{box.x, box.y, std::max(3.0f, boxH * 0.08f), box.h};
    SDL_SetRenderDrawColor(r, kBox.r, kBox.g, kBox.b, kBox.a);
    SDL_RenderFillRectF(r, &box);
    SDL_SetRenderDrawColor(r, kEdge.r, kEdge.g, kEdge.b, kEdge.a);
    SDL_RenderFillRectF(r, &edge);
    const float pad = boxH * 0.18f;
    const float textW = box.w - edge.w - 2 * pad, textH = box.h - 2 * pad;
    const std::string twoLines = NoticeText(kind_, language);
    const TextBlock* one = text.Fit("", OneLine(twoLines), textW, textH, boxH * 0.45f);
    const TextBlock* two = text.Fit("", twoLines, textW, textH, boxH * 0.45f);
    const TextBlock* block = one == nullptr || (two != nullptr && two->lineHeight > one->lineHeight) ? two : one;
    if (block == nullptr) return;
    float y = std::round(box.y + (box.h - static_cast<float>(block->Height())) * 0.5f);
    for (const TextLine& line : block->lines) {
        if (line.texture != nullptr) {
            SDL_SetTextureColorMod(line.texture, kInk.r, kInk.g, kInk.b);
            SDL_SetTextureAlphaMod(line.texture, kInk.a);
            const float x = box.x + edge.w + pad + (textW - static_cast<float>(line.width)) * 0.5f;
            const SDL_FRect at{std::round(x), y, static_cast<float>(line.width), static_cast<float>(line.height)};
            SDL_RenderCopyF(r, line.texture, nullptr, &at);
        }
        y += static_cast<float>(block->lineSkip);
    }
}

}  // namespace duelboard::sdl

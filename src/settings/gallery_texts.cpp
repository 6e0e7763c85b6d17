#include "settings/gallery_texts.h"

#include <cstddef>

#include "settings/text_language.h"

namespace duelboard {

namespace {

// In the order of GalleryWord. "NoneIn" is followed by the folder's path.
constexpr TextByLanguage kWords[] = {
    {{"Select an image", "選擇圖片", "选择图片", "画像を選ぶ"}},
    {{"Cancel", "取消", "取消", "キャンセル"}},
    {{"Looking for pictures…", "正在尋找圖片…", "正在查找图片…", "画像を探しています…"}},
    {{"No pictures in ", "這個資料夾沒有圖片：", "这个文件夹没有图片：", "画像がありません："}},
    {{"cannot show", "無法顯示", "无法显示", "表示できません"}},
    {{"‹ Previous", "‹ 上一頁", "‹ 上一页", "‹ 前へ"}},
    {{"Next ›", "下一頁 ›", "下一页 ›", "次へ ›"}},
};

}  // namespace

const char* GalleryText(GalleryWord word, std::int32_t language) {
    return kWords[static_cast<std::size_t>(word)].In(language);
}

}  // namespace duelboard

/*
 * Holds the texts of the duel and history screens in each language, fills values into them and
 * names the font for a language. HistoryTextIn picks the row by the enum's number, so the rows
 * must stand in the order of HistoryText. It returns a text with its "{}" marks still in place,
 * for Filled to replace.
 */
#include "settings/history_texts.h"

#include "settings/text_language.h"

namespace duelboard {

namespace {

// Sized by Count, so a row too many does not compile, but a row too few leaves the last entry
// without text and raises no error. Add a row at the same place as its enumerator.
constexpr TextByLanguage kTexts[static_cast<std::size_t>(HistoryText::Count)] = {
    {{"Duel over", "決鬥結束", "决斗结束", "デュエル終了"}},
    {{"{} wins", "{} 獲勝", "{} 获胜", "{} の勝ち"}},
    {{"No winner", "沒有勝者", "没有胜者", "勝者なし"}},
    {{"after {} \xC2\xB7 {} turns", "歷時 {} \xC2\xB7 {} 回合", "历时 {} \xC2\xB7 {} 回合", "{} \xC2\xB7 {} ターン"}},
    {{"Next duel", "下一局", "下一局", "次のデュエル"}},
    {{"Undo", "復原", "撤销", "元に戻す"}},
    {{"Play on", "繼續", "继续", "続ける"}},
    {{"History", "歷史紀錄", "历史纪录", "履歴"}},
    {{"No duels kept yet.", "尚無紀錄。", "尚无纪录。", "まだ記録がありません。"}},
    {{"Wins \xE2\x80\x93 losses", "勝 \xE2\x80\x93 負", "胜 \xE2\x80\x93 负", "勝ち \xE2\x80\x93 負け"}},
    {{"Export CSV", "匯出 CSV", "导出 CSV", "CSV 出力"}},
    {{"Export text", "匯出文字", "导出文本", "テキスト出力"}},
    {{"Clear history", "清除紀錄", "清除纪录", "履歴を消去"}},
    {{"Clear every kept duel?", "清除所有紀錄？", "清除所有纪录？", "すべての記録を消去しますか？"}},
    {{"Yes", "是", "是", "はい"}},
    {{"No", "否", "否", "いいえ"}},
    {{"Back", "返回", "返回", "戻る"}},
    {{"Saved: {}", "已儲存：{}", "已保存：{}", "保存しました：{}"}},
    {{"Could not save the file.", "無法儲存檔案。", "无法保存文件。", "保存できませんでした。"}},
    {{"Log", "紀錄", "纪录", "ログ"}},
    {{"Life points", "生命值", "生命值", "ライフポイント"}},
    {{"Winner: ", "勝者：", "胜者：", "勝者："}},
    {{"Start ", "起始 ", "起始 ", "初期 "}},
    {{"Length ", "時長 ", "时长 ", "時間 "}},
    {{"Turns ", "回合 ", "回合 ", "ターン "}},
    {{"Win marks ", "勝場 ", "胜场 ", "勝利マーク "}},
    {{"Largest hit ", "最大傷害 ", "最大伤害 ", "最大ダメージ "}},
    {{"Start LP", "起始生命值", "起始生命值", "初期ライフ"}},
    {{"Starting life points", "起始生命值", "起始生命值", "初期ライフポイント"}},
    {{"Both players back to {}.", "雙方回到 {}。", "双方回到 {}。", "両プレーヤーを {} に戻します。"}},
    {{"Or type 100 to 999999", "或輸入 100 至 999999", "或输入 100 至 999999", "または 100〜999999 を入力"}},
    {{"Set", "設定", "设定", "設定"}},
    {{"Player name", "玩家名稱", "玩家名称", "プレーヤー名"}},
    {{"Type a name on the keyboard, up to 24 characters.", "請用鍵盤輸入名稱，最多 24 個字。",
      "请用键盘输入名称，最多 24 个字。", "キーボードで名前を入力（24 文字まで）。"}},
    {{"That character cannot be used.", "不能使用這個字元。", "不能使用这个字符。", "その文字は使えません。"}},
    {{"OK", "確定", "确定", "決定"}},
    {{"Cancel", "取消", "取消", "キャンセル"}},
    {{"Default", "預設", "默认", "デフォルト"}},
};

}  // namespace

const char* HistoryTextIn(HistoryText text, std::int32_t language) {
    const auto i = static_cast<std::size_t>(text);
    // Count itself, or a larger number cast to the enum, gives an empty text instead of a read
    // past the table.
    return i < std::size(kTexts) ? kTexts[i].In(language) : "";
}

// Goes through the pattern once and does not scan the inserted values, so a player name that
// contains "{}" appears as typed.
std::string Filled(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            // The first mark takes `first` and every later one `second`: "{} wins" with "Ann"
            // gives "Ann wins".
            out += used++ == 0 ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Codes 0 and 1 share the English column in ColumnFor but differ here: 1 has "EN2", while 0 and
// unknown codes get "UI".
const char* FontFor(std::int32_t language) {
    switch (language) {
        case 1: return "EN2";
        case 2: return "CT";
        case 3: return "CS";
        case 4: return "JP";
        default: return "UI";
    }
}

}  // namespace duelboard

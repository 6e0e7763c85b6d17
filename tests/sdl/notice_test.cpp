// The window's notices: what the store's notices mean for a player, how
// long a notice stays, and that it is drawn along the bottom of the board in
// every language, in the window and in its screenshot.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "../temp_dir.h"
#include "adapters/sqlite_store.h"
#include "hosts/sdl/window_notice.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

using duelboard::testing::TempDir;

constexpr SDL_Color kEdge{242, 176, 60, 255};

TEST(WindowNotice, TheStoresNoticesMeanWhatTheySay) {
    TempDir dir;
    const std::string damaged = dir.File("damaged.sqlite");
    std::ofstream(damaged) << "these are words, not a database";
    const std::string fifo = dir.File("fifo.sqlite");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string notice;
    OpenSqliteStore(damaged, &notice);
    EXPECT_EQ(StoreNoticeKind(notice), NoticeKind::StoreMovedAside) << notice;
    OpenSqliteStore(fifo, &notice);
    EXPECT_EQ(StoreNoticeKind(notice), NoticeKind::StoreNotKept) << notice;
    OpenSqliteStore(dir.File("no-such-folder/prefs.sqlite"), &notice);
    EXPECT_EQ(StoreNoticeKind(notice), NoticeKind::StoreNotKept) << notice;
}

TEST(WindowNotice, ShowsForAFewSecondsAndIsNotRepeatedAtOnce) {
    WindowNotice notice;
    EXPECT_FALSE(notice.Changed(0));
    notice.Say(NoticeKind::SettingNotSaved);
    EXPECT_TRUE(notice.Changed(1));
    EXPECT_TRUE(notice.Shown());
    EXPECT_FALSE(notice.Changed(1 + WindowNotice::kShownSeconds - 0.1));
    EXPECT_TRUE(notice.Changed(1 + WindowNotice::kShownSeconds));
    EXPECT_FALSE(notice.Shown());
    // A store failing every write says so once a minute, not at every write.
    notice.Say(NoticeKind::SettingNotSaved);
    EXPECT_FALSE(notice.Changed(20));
    EXPECT_FALSE(notice.Shown());
    notice.Say(NoticeKind::PictureRefused);
    EXPECT_TRUE(notice.Changed(21));
    EXPECT_EQ(notice.Kind(), NoticeKind::PictureRefused);
    notice.Say(NoticeKind::SettingNotSaved);
    EXPECT_TRUE(notice.Changed(1 + WindowNotice::kQuietSeconds));
    EXPECT_EQ(notice.Kind(), NoticeKind::SettingNotSaved);
}

// Pixels that are near white: the notice's glyphs.
int Ink(const Canvas& canvas, int x, int y, int w, int h) {
    int ink = 0;
    for (Uint32 p : canvas.Region(x, y, w, h)) {
        if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200) ++ink;
    }
    return ink;
}

TEST(WindowNotice, IsDrawnAlongTheBottomInEveryLanguage) {
    // On a phone's landscape and portrait windows: the orange edge and the
    // text inside the strip, a different text for each script, and the
    // board above the strip untouched.
    for (const auto& [w, h] : {std::pair{844, 390}, std::pair{390, 844}}) {
        Board board(w, h);
        Canvas canvas(*board.layout, w, h);
        canvas.Draw(board.Live());
        const std::vector<Uint32> plain = canvas.Region(0, 0, w, h * 3 / 4);
        std::set<std::vector<Uint32>> looks;
        for (std::int32_t language = 0; language <= 4; ++language) {
            WindowNotice notice;
            notice.Say(NoticeKind::StoreNotKept);
            ASSERT_TRUE(notice.Changed(0));
            canvas.Draw(board.Live());
            notice.Draw(canvas.Sdl(), canvas.Renderer().Text(), w, h, language);
            SDL_RenderPresent(canvas.Sdl());
            const int boxH = static_cast<int>(std::clamp(static_cast<float>(std::min(w, h)) * 0.12f, 28.0f, 120.0f));
            const int top = h - boxH - boxH / 4;
            EXPECT_TRUE(Near(canvas.At(w * 3 / 100 + 1, top + boxH / 2), kEdge, 8)) << w << " " << language;
            EXPECT_GT(Ink(canvas, w / 20, top, w - w / 10, boxH), 100) << w << " " << language;
            EXPECT_EQ(canvas.Region(0, 0, w, h * 3 / 4), plain) << w << " " << language;
            looks.insert(canvas.Region(0, top, w, boxH));
        }
        // English in both its fonts reads the same; the three others differ.
        EXPECT_EQ(looks.size(), 4u) << w;
    }
}

TEST(WindowNotice, AScreenshotShowsTheStoreSetAside) {
    TempDir dir;
    const std::string store = dir.File("prefs.sqlite");
    const std::string picture = dir.File("board.png");
    auto shot = [&] {
        const std::string command = std::string("'") + DUELBOARD_EXE + "' --store '" + store + "' --screenshot '" +
                                    picture + "' --after 1.5 --size 844x390 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        SurfaceHandle loaded(IMG_Load(picture.c_str()));
        SurfaceHandle rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        SDL_Color c{0, 0, 0, 0};
        if (rgba) {
            const auto* p =
                static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t{355} * rgba->pitch + std::ptrdiff_t{104};
            c = {p[0], p[1], p[2], 255};
        }
        return c;
    };
    std::ofstream(store) << "these are words, not a database";
    EXPECT_TRUE(Near(shot(), kEdge, 8));
    // The fresh store that took its place opens without a word.
    EXPECT_FALSE(Near(shot(), kEdge, 60));
}

}  // namespace
}  // namespace duelboard::sdl::testing

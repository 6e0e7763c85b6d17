// Picture files as the window loads them: read through the bounded reader,
// so that what is no picture file draws nothing and costs nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "../temp_dir.h"
#include "hosts/sdl/picture_cache.h"

namespace duelboard::sdl {
namespace {

TEST(PictureCache, OnlyReadablePictureFilesBecomeTextures) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const duelboard::testing::TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    const std::string& dir = tmp.path();
    const std::string fifo = tmp.File("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string not_png = tmp.File("text.png");
    std::FILE* f = std::fopen(not_png.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("no picture at all", f);
    std::fclose(f);
    {
        PictureCache cache(renderer, nullptr);
        EXPECT_NE(cache.Get(std::string(DUELBOARD_ASSET_DIR) + "/pictures/die_1.png"), nullptr);
        ::testing::internal::CaptureStderr();
        // A FIFO would block the window for ever, /dev/zero fill its memory.
        for (const std::string& path : {fifo, std::string("/dev/zero"), dir, not_png, tmp.File("missing.png")}) {
            EXPECT_EQ(cache.Get(path), nullptr) << path;
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("fifo.png: not a regular file but a FIFO"), std::string::npos) << said;
        EXPECT_NE(said.find("/dev/zero: not a regular file but a character device"), std::string::npos) << said;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace duelboard::sdl

// Picture files as the window loads them: read through the bounded reader,
// so that what is no picture file draws nothing and costs nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "hosts/sdl/picture_cache.h"

namespace duelboard::sdl {
namespace {

TEST(PictureCache, OnlyReadablePictureFilesBecomeTextures) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    char dir[] = "/tmp/duelboard-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string not_png = std::string(dir) + "/text.png";
    std::FILE* f = std::fopen(not_png.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("no picture at all", f);
    std::fclose(f);
    {
        PictureCache cache(renderer, nullptr);
        EXPECT_NE(cache.Get(std::string(DUELBOARD_ASSET_DIR) + "/pictures/die_1.png"), nullptr);
        ::testing::internal::CaptureStderr();
        // A FIFO would block the window for ever, /dev/zero fill its memory.
        for (const std::string& path :
             {fifo, std::string("/dev/zero"), std::string(dir), not_png, std::string(dir) + "/missing.png"}) {
            EXPECT_EQ(cache.Get(path), nullptr) << path;
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("fifo.png: not a regular file but a FIFO"), std::string::npos) << said;
        EXPECT_NE(said.find("/dev/zero: not a regular file but a character device"), std::string::npos) << said;
    }
    std::filesystem::remove_all(dir);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace duelboard::sdl

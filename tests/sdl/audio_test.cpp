// The sound cues' sink on SDL2_mixer (the tests run on SDL's dummy audio driver).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>

#include "../temp_dir.h"
#include "hosts/sdl/mixer_sink.h"
#include "platform/layout.h"

namespace duelboard::sdl {
namespace {

std::map<std::string, ClipSpec> AppClips() {
    std::string error;
    // The app's own clip list, read the way a layout reads it.
    auto layout = Layout::Parse(R"({"screen": "S", "size": [10, 10], "clips": "../sounds/clips.json"})",
                                std::string(DUELBOARD_ASSET_DIR) + "/layout/clips_only.json", &error);
    EXPECT_NE(layout, nullptr) << error;
    return layout ? layout->Clips() : std::map<std::string, ClipSpec>{};
}

TEST(MixerSink, LoadsEveryClipOnceAndPlaysByName) {
    const auto clips = AppClips();
    ASSERT_FALSE(clips.empty());
    std::string problem;
    MixerSink sink(clips, &problem);
    ASSERT_FALSE(sink.Silent()) << problem;
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_EQ(sink.ClipsLoaded(), clips.size());
    sink.Play("no such clip");
    EXPECT_FALSE(sink.Playing());
    sink.Play("lifepoint");
    EXPECT_TRUE(sink.Playing());
    for (int i = 0; i < 40; ++i) sink.Play("click");  // more at once than it has channels
}

// A missing file, a FIFO (which would block the start for ever) and a
// device (which would fill memory) each silence only their own clip.
TEST(MixerSink, AnUnreadableClipSilencesOnlyItself) {
    const duelboard::testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string fifo = dir.File("fifo.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto clips = AppClips();
    const std::map<std::string, ClipSpec> broken = {
        {"missing", {std::string(DUELBOARD_ASSET_DIR) + "/sounds/not-there.wav", 1.0f}},
        {"fifo", {fifo, 1.0f}},
        {"device", {"/dev/zero", 1.0f}},
    };
    clips.insert(broken.begin(), broken.end());
    std::string problem;
    MixerSink sink(clips, &problem);
    ASSERT_FALSE(sink.Silent()) << problem;
    for (const auto& [name, clip] : broken) {
        EXPECT_NE(problem.find(clip.file), std::string::npos) << problem;
        sink.Play(name);
        EXPECT_FALSE(sink.Playing()) << name;
    }
    EXPECT_EQ(sink.ClipsLoaded(), clips.size() - broken.size());
}

TEST(MixerSink, WithoutAnAudioDeviceRunsSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        std::string problem;
        MixerSink sink(AppClips(), &problem);
        EXPECT_TRUE(sink.Silent());
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        sink.Play("click");
        EXPECT_FALSE(sink.Playing());
    }
    if (before != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace duelboard::sdl

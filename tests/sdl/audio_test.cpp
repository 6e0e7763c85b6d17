// The sound cues' sink on SDL2_mixer (the tests run on SDL's dummy audio driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

TEST(MixerSink, AnUnreadableClipSilencesOnlyItself) {
    auto clips = AppClips();
    clips["broken"] = {std::string(DUELBOARD_ASSET_DIR) + "/sounds/not-there.wav", 1.0f};
    std::string problem;
    MixerSink sink(clips, &problem);
    ASSERT_FALSE(sink.Silent()) << problem;
    EXPECT_NE(problem.find("not-there.wav"), std::string::npos) << problem;
    EXPECT_EQ(sink.ClipsLoaded(), clips.size() - 1);
    sink.Play("broken");
    EXPECT_FALSE(sink.Playing());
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
    if (before != nullptr) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace duelboard::sdl

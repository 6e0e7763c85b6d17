// Every input the layout fuzzer once crashed on, replayed on every run of
// the suite the way the fuzzer runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "layout_run.h"

namespace duelboard {
namespace {

TEST(FuzzCases, EveryCaseEndsInAnErrorOrARunningScreen) {
    const std::filesystem::path folder = std::filesystem::path(DUELBOARD_TEST_DIR) / "fuzz_cases";
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!RunLayoutText(text, &error)) {
            EXPECT_FALSE(error.empty()) << entry.path();
        }
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace duelboard

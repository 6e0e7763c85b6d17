#pragma once
// The suite runs its randomised and killing tests briefly; the soak preset
// sets DUELBOARD_SOAK and the very same tests run at their full length.
#include <cstdlib>
#include <cstring>

namespace duelboard::testing {

inline bool SoakRun() {
    const char* soak = std::getenv("DUELBOARD_SOAK");
    return soak != nullptr && soak[0] != '\0' && std::strcmp(soak, "0") != 0;
}

inline long SoakScale(long short_run, long soak_run) { return SoakRun() ? soak_run : short_run; }

}  // namespace duelboard::testing

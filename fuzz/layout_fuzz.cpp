// libFuzzer target: any bytes as a layout (see layout_run.h). Every input
// must end in a layout error or a running screen; a crash, a sanitizer
// report or a hang is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "layout_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    duelboard::RunLayoutText(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}

#include "settings/menu.h"

namespace duelboard {

std::int32_t MenuCS::bgno = 0;

const ClassInfo& MenuCS::Info() {
    static const ClassInfo info = ClassBuilder<MenuCS>("MenuCS")
        .Static("bgno", &MenuCS::bgno)
        .ResetProcessWide([] { bgno = 0; })
        .Build();
    return info;
}

}  // namespace duelboard

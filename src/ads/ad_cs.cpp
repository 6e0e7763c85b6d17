#include "ads/ad_cs.h"

namespace duelboard {

std::int32_t AdCS::adq = 0;

const ClassInfo& AdCS::Info() {
    static const ClassInfo info = ClassBuilder<AdCS>("AdCS")
        .Static("adq", &AdCS::adq)
        .ResetProcessWide([] { adq = 0; })
        .Build();
    return info;
}

}  // namespace duelboard

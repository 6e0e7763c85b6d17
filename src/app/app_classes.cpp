#include "app/app_classes.h"

namespace duelboard {

const ClassRegistry& AppClasses() {
    static const ClassRegistry registry = {};
    return registry;
}

}  // namespace duelboard

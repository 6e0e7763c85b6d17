#pragma once
// The reading order kept between frames for a host that mirrors it (the
// page's accessibility tree): taken again only when the screen changed, and
// told as new only when it reads differently.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "accessibility/reading_order.h"

namespace duelboard {

class AccessMirror {
public:
    // True when the nodes now differ from the ones held before; costs a
    // comparison of two numbers while nothing on the screen changed.
    bool Update(const Scene& scene, std::string_view pause = ", ");
    const std::vector<AccessNode>& Nodes() const { return nodes_; }
    // Grows with every new list of nodes.
    std::uint64_t Version() const { return version_; }
    // The id of node `index`: the same for its object as long as the
    // screen lasts, never another object's.
    int IdOf(std::size_t index) const { return index < ids_.size() ? ids_[index] : 0; }
    // The object of node `index` of list `version`; null when the list has
    // moved on since or there is no such node.
    Object* ObjectOf(std::uint64_t version, std::size_t index) const;

private:
    const Scene* scene_ = nullptr;
    const Object* root_ = nullptr;
    std::uint64_t stamp_ = 0;
    std::string pause_;
    std::vector<AccessNode> nodes_;
    std::vector<int> ids_;
    std::unordered_map<const Object*, int> idOf_;
    std::uint64_t version_ = 0;
};

}  // namespace duelboard

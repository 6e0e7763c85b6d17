/*
 * Keeps the last reading order that differed, with its ids and version, so a host redoes its copy
 * only when Update returns true.
 */
#include "accessibility/access_mirror.h"

#include <algorithm>

namespace duelboard {

bool AccessMirror::Update(const Scene& scene, std::string_view pause) {
    // A reload builds a new screen, whose stamps start again.
    if (&scene == scene_ && scene.Root() == root_ && scene.PlacementStamp() == stamp_ && pause == pause_) return false;
    pause_ = pause;
    // Ids are keyed by object address, which a new screen may use again, so the old ones go first.
    if (&scene != scene_ || scene.Root() != root_) idOf_.clear();
    scene_ = &scene;
    root_ = scene.Root();
    stamp_ = scene.PlacementStamp();
    std::vector<AccessNode> nodes = ReadingOrder(scene, pause_);
    // Version 0 means no list yet, so a first list that is empty still counts as new.
    const bool same = nodes.size() == nodes_.size() &&
                      std::equal(nodes.begin(), nodes.end(), nodes_.begin(), SameNode) && version_ > 0;
    if (same) return false;
    nodes_ = std::move(nodes);
    ids_.clear();
    for (const AccessNode& n : nodes_) {
        // An object seen before keeps its id; with two known, a third gets 3.
        ids_.push_back(idOf_.emplace(n.object, static_cast<int>(idOf_.size()) + 1).first->second);
    }
    ++version_;
    return true;
}

Object* AccessMirror::ObjectOf(std::uint64_t version, std::size_t index) const {
    if (version != version_ || index >= nodes_.size()) return nullptr;
    return nodes_[index].object;
}

}  // namespace duelboard

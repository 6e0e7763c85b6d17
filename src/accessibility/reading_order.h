#pragma once
// What a screen reader finds on the screen: every shown control and text
// that a finger could reach now, in the order a person reads them, as one
// flat list. A node belongs to the nearest group, list or row before it
// whose depth is one less.
//
// Nothing here names a control: the nodes come from the objects' parts. A
// button is named by the texts on it, a slider by the text beside it, a
// group by its child called "Title"; a scroll view is a list and the
// children of a stacked object are its rows. Within a group the objects are
// read by their reading rank, then row by row from the top as the group
// stands (a half turned to face across the table reads from its own top),
// and the groups inside it after everything else, in drawing order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/screen_box.h"

namespace duelboard {

enum class AccessRole : std::uint8_t { Group, List, Row, Button, Slider, Text };

struct AccessNode {
    AccessRole role = AccessRole::Text;
    int depth = 0;
    std::string name;
    int value = 0;        // a slider's, in percent
    bool enabled = true;  // a button that takes a press now
    Box box{0, 0, 0, 0};  // screen pixels, y upward
    Object* object = nullptr;
};
bool SameNode(const AccessNode& a, const AccessNode& b);

// The name of the role in page terms: group, list, listitem, button,
// slider, text.
const char* AccessRoleName(AccessRole role);

// `pause` stands between the texts of one name: the language's comma.
std::vector<AccessNode> ReadingOrder(const Scene& scene, std::string_view pause = ", ");

// The controls among them, in the same order: where the keyboard's Tab goes.
std::vector<Object*> FocusOrder(const std::vector<AccessNode>& nodes);

}  // namespace duelboard

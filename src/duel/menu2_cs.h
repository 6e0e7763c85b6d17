#pragma once
// The largest size and the alignment of both life-point displays, stored
// so that they come back at every start, and the size panel's buttons that
// show the current choice as the one not pressable.
#include <cstdint>

#include "platform/behaviour.h"
#include "settings/pref_keys.h"

namespace duelboard {

class Menu2CS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Menu2CS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    // Stores the choice a size or alignment button carries, then applies it.
    void MLPSizeB(std::int32_t size);
    void LP1Sizecheck();
    void LP2Sizecheck();
    void LP1Alicheck();
    void LP2Alicheck();

    Label* P1LPText = nullptr;
    Label* P2LPText = nullptr;
    Button* LP1AB1 = nullptr;
    Button* LP1AB2 = nullptr;
    Button* LP1AB3 = nullptr;
    Button* LP1AB4 = nullptr;
    Button* LP1AB5 = nullptr;
    Button* LP1AB6 = nullptr;
    Button* LP1AB7 = nullptr;
    Button* LP1AB8 = nullptr;
    Button* LP1AB9 = nullptr;
    Button* LP2AB1 = nullptr;
    Button* LP2AB2 = nullptr;
    Button* LP2AB3 = nullptr;
    Button* LP2AB4 = nullptr;
    Button* LP2AB5 = nullptr;
    Button* LP2AB6 = nullptr;
    Button* LP2AB7 = nullptr;
    Button* LP2AB8 = nullptr;
    Button* LP2AB9 = nullptr;

private:
    // One player's display, keys and its nine buttons (three sizes, three
    // columns, three rows).
    struct Display {
        Label* label;
        IntKey size, column, row;
        Button* buttons[9];
    };
    Display Of(int player) const;
    void SizeCheck(const Display& d);
    void AlignCheck(const Display& d);
};

}  // namespace duelboard

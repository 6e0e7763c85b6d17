/*
 * Takes the number a size or alignment button carries, stores the matching choice under one
 * player's key, then reads the key back and applies it to that player's label and buttons. The
 * apply step works from the stored value alone, so it can also restore a display without any
 * press. Display gathers one player's label, keys and buttons, which lets the same code serve both
 * players. The order of its nine buttons, the numbers in a press and the index constants must
 * agree.
 */
#include "duel/menu2_cs.h"

namespace duelboard {

namespace {
// Indices into a display's nine buttons.
constexpr int kSizeButtons = 0, kColumnButtons = 3, kRowButtons = 6;

// The stored value of a size, column or row that the table names 0 and 1;
// anything else, written or not, is the third choice, so a stray stored
// value is applied and shown like the value 2.
int Choice(std::int32_t stored) { return stored == 0 || stored == 1 ? stored : 2; }

// A choice's button among its three: sizes are ordered 150, 200, 250 and
// store 1, 2, 0; columns and rows are ordered left/upper, centre, right/lower
// and store 1, 0, 2.
int SizeButton(int choice) { return choice == 1 ? 0 : choice == 2 ? 1 : 2; }
int PlaceButton(int choice) { return choice == 1 ? 0 : choice == 0 ? 1 : 2; }

// Disables one of the three as long as the index is 0 to 2. The pointers are used unchecked, so
// all three must be set by then.
void EnableAllBut(Button* const* three, int disabled) {
    for (int i = 0; i < 3; ++i) three[i]->SetEnabled(i != disabled);
}
}  // namespace

const ClassInfo& Menu2CS::Info() {
    static const ClassInfo info = ClassBuilder<Menu2CS>("Menu2CS")
                                      .Field("P1LPText", &Menu2CS::P1LPText)
                                      .Field("P2LPText", &Menu2CS::P2LPText)
                                      .Field("LP1AB1", &Menu2CS::LP1AB1)
                                      .Field("LP1AB2", &Menu2CS::LP1AB2)
                                      .Field("LP1AB3", &Menu2CS::LP1AB3)
                                      .Field("LP1AB4", &Menu2CS::LP1AB4)
                                      .Field("LP1AB5", &Menu2CS::LP1AB5)
                                      .Field("LP1AB6", &Menu2CS::LP1AB6)
                                      .Field("LP1AB7", &Menu2CS::LP1AB7)
                                      .Field("LP1AB8", &Menu2CS::LP1AB8)
                                      .Field("LP1AB9", &Menu2CS::LP1AB9)
                                      .Field("LP2AB1", &Menu2CS::LP2AB1)
                                      .Field("LP2AB2", &Menu2CS::LP2AB2)
                                      .Field("LP2AB3", &Menu2CS::LP2AB3)
                                      .Field("LP2AB4", &Menu2CS::LP2AB4)
                                      .Field("LP2AB5", &Menu2CS::LP2AB5)
                                      .Field("LP2AB6", &Menu2CS::LP2AB6)
                                      .Field("LP2AB7", &Menu2CS::LP2AB7)
                                      .Field("LP2AB8", &Menu2CS::LP2AB8)
                                      .Field("LP2AB9", &Menu2CS::LP2AB9)
                                      .Handler("MLPSizeB", &Menu2CS::MLPSizeB)
                                      .Handler("LP1Sizecheck", &Menu2CS::LP1Sizecheck)
                                      .Handler("LP2Sizecheck", &Menu2CS::LP2Sizecheck)
                                      .Handler("LP1Alicheck", &Menu2CS::LP1Alicheck)
                                      .Handler("LP2Alicheck", &Menu2CS::LP2Alicheck)
                                      .Build();
    return info;
}

// Any number but 1 gets the second display. The buttons go in by their number, because the index
// constants cut the array into sizes, columns and rows.
Menu2CS::Display Menu2CS::Of(int player) const {
    if (player == 1) {
        return {P1LPText,
                key::LPSize1,
                key::LP1AliA,
                key::LP1AliB,
                {LP1AB1, LP1AB2, LP1AB3, LP1AB4, LP1AB5, LP1AB6, LP1AB7, LP1AB8, LP1AB9}};
    }
    return {P2LPText,
            key::LPSize2,
            key::LP2AliA,
            key::LP2AliB,
            {LP2AB1, LP2AB2, LP2AB3, LP2AB4, LP2AB5, LP2AB6, LP2AB7, LP2AB8, LP2AB9}};
}

// Numbers 0 to 8 belong to the first display and 10 to 18 to the second; 9 and anything out of
// range are dropped before a write. The last digit gives the group and the place in it: 14 is the
// second display, code 4, so place 1 of the columns, which stores 0 for centre.
void Menu2CS::MLPSizeB(std::int32_t size) {
    if (size < 0 || size > 18 || size == 9) return;
    const Display d = Of(size < 10 ? 1 : 2);
    const int code = size % 10;
    const int within = code % 3;
    if (code < 3) {
        // The reverse of SizeButton: place 0 stores 1, which SizeCheck turns into 150. Changed
        // alone, it would leave the wrong button disabled.
        const std::int32_t stored[] = {1, 2, 0};
        Write(Store(), d.size, stored[within]);
        SizeCheck(d);
        return;
    }
    // Swapping 0 and 1 is its own reverse, so these are the same numbers as in PlaceButton.
    const std::int32_t stored[] = {1, 0, 2};
    Write(Store(), code < 6 ? d.column : d.row, stored[within]);
    AlignCheck(d);
}

void Menu2CS::SizeCheck(const Display& d) {
    const int choice = Choice(Read(Store(), d.size));
    // Indexed by the stored choice, not by the button's place: a stored 0 gives 250 and disables
    // the third button.
    const int sizes[] = {250, 150, 200};
    d.label->SetMaxSize(sizes[choice]);
    EnableAllBut(d.buttons + kSizeButtons, SizeButton(choice));
}

void Menu2CS::AlignCheck(const Display& d) {
    const int column = PlaceButton(Choice(Read(Store(), d.column)));  // 0 left, 1 centre, 2 right
    const int row = PlaceButton(Choice(Read(Store(), d.row)));        // 0 upper, 1 middle, 2 lower
    // The label takes one value for both directions, so both keys are read even when one changed.
    // The cast needs Align to run row by row from the upper left: lower (2) and centre (1) give 2
    // * 3 + 1 = 7.
    d.label->SetAlignment(static_cast<Align>(row * 3 + column));
    EnableAllBut(d.buttons + kColumnButtons, column);
    EnableAllBut(d.buttons + kRowButtons, row);
}

void Menu2CS::LP1Sizecheck() { SizeCheck(Of(1)); }
void Menu2CS::LP2Sizecheck() { SizeCheck(Of(2)); }
void Menu2CS::LP1Alicheck() { AlignCheck(Of(1)); }
void Menu2CS::LP2Alicheck() { AlignCheck(Of(2)); }

}  // namespace duelboard

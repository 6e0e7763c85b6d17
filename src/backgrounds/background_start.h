#pragma once
// Brings the background back at start: the four picture slots where the
// user left them, the stored background choice, and the imported pictures.
// Also offers an import per slot that stores the path but not the flag.
#include "platform/behaviour.h"

namespace duelboard {

class BackGroundStartCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "BackGroundStartCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;

    void HideLPA();
    void LoadBG1();
    void LoadBG2();
    void LoadBG3();
    void LoadBG3B();
    void SetBG1();
    void SetBG2();
    void SetBG3();
    void SetBG3B();

    Object* BG0Can = nullptr;
    Object* BG1Can = nullptr;
    Object* BG2Can = nullptr;
    Object* BG3Can = nullptr;
    Object* BG3CanA = nullptr;
    Object* BG3CanB = nullptr;
    Object* BGD1Can = nullptr;
    Object* BGD2Can = nullptr;
    Object* BGD3Can = nullptr;
    Object* MP1LPArea = nullptr;
    Object* MP2LPArea = nullptr;

private:
    void Place(std::size_t slot, Object* target);
    void ShowStoredBackground();
};

// Imports a picture for a slot and marks it to be loaded at every start.
class BackGroundCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "BackGroundCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void SetBG1();
    void SetBG2();
    void SetBG3();
    void SetBG3B();

    Object* BG0 = nullptr;  // the icon background; no operation here uses it
    Object* BG1 = nullptr;
    Object* BG2 = nullptr;
    Object* BG3 = nullptr;
    Object* BG3B = nullptr;
};

}  // namespace duelboard

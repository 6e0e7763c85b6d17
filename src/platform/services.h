#pragma once
// Small host services the behaviours use: the screen, a random source,
// colour conversion, number text and a file-existence test.
#include <cstdint>
#include <random>
#include <string>

namespace duelboard {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Colour from 8-bit channels, as the behaviours give their tints.
constexpr Rgba Rgba8(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Standard HSV to RGB, every input in 0 ... 1 (hue wraps); alpha 1.
Rgba HsvToRgb(float h, float s, float v);

// The device screen: its size in pixels and whether the app keeps it awake.
class Screen {
public:
    virtual ~Screen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetKeepAwake(bool on) = 0;
    virtual bool KeepAwake() const = 0;
    // Takes the size W x H pixels, as a window that is resized or a phone
    // that is turned; false where the host cannot be resized from here.
    virtual bool RequestSize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }
};

// A screen that only remembers what it is told (driver and tests).
class HeadlessScreen : public Screen {
public:
    HeadlessScreen(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetKeepAwake(bool on) override { awake_ = on; }
    bool KeepAwake() const override { return awake_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    bool RequestSize(int width, int height) override {
        Resize(width, height);
        return true;
    }

private:
    int width_, height_;
    bool awake_ = false;
};

// Uniform integers in [low, high); seedable so that runs can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // An empty range (high <= low) yields low.
    int Range(int low, int high);

private:
    std::mt19937_64 engine_;
};

// Number text.
std::string IntText(std::int64_t value);  // decimal, "-" when negative
// "F0": nearest integer, halves away from zero, never "-0"; infinities give
// "Infinity" and "-Infinity", NaN gives "NaN".
std::string FixedF0(float value);
std::string TwoDigitClock(int minutes, int seconds);  // "{0:00}:{1:00}"
std::string TwoDigits(int value);                     // "{0:00}": at least two digits after the sign, -5 gives "-05"

// Rounds half to even; values beyond the 32-bit range saturate at its ends,
// NaN gives 0, so callers never meet undefined conversions.
std::int32_t RoundHalfEven(float value);
// Parses a whole decimal integer with an optional sign; false when the text
// is not one or does not fit 64 bits.
bool ParseInt(const std::string& text, std::int64_t* out);

bool FileExists(const std::string& path);

}  // namespace duelboard

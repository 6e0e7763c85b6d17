// Draws the app's pictures, so the repository carries no third-party artwork
// and every picture can be made again from source.
//
//   make_pictures <output-directory> [<icon-directory>]
//
// Writes RGBA PNGs. For the coin and dice screens, 256x256: both coin faces
// (heads: a star on gold, tails: a crescent on silver, told apart by shape
// and by metal from across a table), the six die faces, the blank die the
// dice screen shows before a roll, and the soft shadow that sits under each
// die. For the backgrounds behind the duel board, 1280x720 (see
// Backgrounds below): Retro and its special variant, Space (a starfield that
// repeats from top to bottom, for scrolling), Steel, the icon background (grey,
// for the app to tint), the planet shown with Space and the golden sparkles.
// Shapes are sampled 6x6 times per pixel for smooth edges; the output is
// byte-for-byte the same on every run. With a second folder it also writes
// the app's icon there in the sizes phones ask a web app for (icon-180,
// icon-192, icon-512 and a maskable 512 with room around the board). Needs
// zlib (zlib1g-dev) for the PNG stream.

#include <zlib.h>

#include "../../src/hosts/common/icon_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 6;

struct Color {
    double r, g, b, a;
};

Color Hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Color Mix(Color x, Color y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Coordinates: the picture's centre is (0, 0), x to the right, y upward, the
// edge at +-128.
using Inside = std::function<bool(double x, double y)>;
using Paint = std::function<Color(double x, double y)>;

// Pixels a shape may touch, in picture coordinates; the whole picture when
// not given.
struct Box {
    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;
};

class Canvas {
public:
    explicit Canvas(int width = kSize, int height = kSize)
        : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), Color{0, 0, 0, 0}) {}

    int Width() const { return w_; }
    int Height() const { return h_; }

    // Covers what `inside` holds with `paint`, blended over what is there.
    void Fill(const Inside& inside, const Paint& paint, Box box = {}) {
        const Span cols = Columns(box), rows = Rows(box);
        for (int row = rows.from; row < rows.to; ++row) {
            for (int col = cols.from; col < cols.to; ++col) {
                int hits = 0;
                double sx = 0, sy = 0;
                for (int j = 0; j < kSamples; ++j) {
                    for (int i = 0; i < kSamples; ++i) {
                        const double x = col + (i + 0.5) / kSamples - w_ / 2.0;
                        const double y = h_ / 2.0 - (row + (j + 0.5) / kSamples);
                        if (inside(x, y)) {
                            ++hits;
                            sx += x;
                            sy += y;
                        }
                    }
                }
                if (hits == 0) continue;
                const double cover = static_cast<double>(hits) / (kSamples * kSamples);
                Color src = paint(sx / hits, sy / hits);
                src.a *= cover;
                Over(px_[static_cast<std::size_t>(row * w_ + col)], src);
            }
        }
    }

    void Fill(const Inside& inside, Color c, Box box = {}) {
        Fill(
            inside, [c](double, double) { return c; }, box);
    }

    // A soft shape: alpha falls off over `soft` units outside `distance` 0.
    void Glow(const std::function<double(double, double)>& distance, double soft, Color c, Box box = {}) {
        Shade(
            [&](double x, double y) {
                const double d = distance(x, y);
                double k = d <= 0 ? 1.0 : std::max(0.0, 1.0 - d / soft);
                k = k * k * (3 - 2 * k);
                Color src = c;
                src.a *= k;
                return src;
            },
            box);
    }

    // Paints every pixel (its centre) in the box, blended over what is there:
    // for gradients and textures, which need no edge sampling.
    void Shade(const Paint& paint, Box box = {}) {
        const Span cols = Columns(box), rows = Rows(box);
        for (int row = rows.from; row < rows.to; ++row) {
            for (int col = cols.from; col < cols.to; ++col) {
                const Color src = paint(col + 0.5 - w_ / 2.0, h_ / 2.0 - (row + 0.5));
                if (src.a <= 0) continue;
                Over(px_[static_cast<std::size_t>(row * w_ + col)], src);
            }
        }
    }

    bool WritePng(const std::string& path) const {
        std::vector<unsigned char> raw;
        raw.reserve(static_cast<std::size_t>(h_ * (w_ * 4 + 1)));
        for (int row = 0; row < h_; ++row) {
            raw.push_back(0);  // no filter
            for (int col = 0; col < w_; ++col) {
                const Color& c = px_[static_cast<std::size_t>(row * w_ + col)];
                for (double v : {c.r, c.g, c.b, c.a}) {
                    raw.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)));
                }
            }
        }
        uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> packed(packedSize);
        if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
        packed.resize(packedSize);

        std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        auto u32 = [](std::vector<unsigned char>& out, std::uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
        };
        auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
            u32(png, static_cast<std::uint32_t>(data.size()));
            std::vector<unsigned char> body(type, type + 4);
            body.insert(body.end(), data.begin(), data.end());
            png.insert(png.end(), body.begin(), body.end());
            u32(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        };
        std::vector<unsigned char> header;
        u32(header, static_cast<std::uint32_t>(w_));
        u32(header, static_cast<std::uint32_t>(h_));
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
        chunk("IHDR", header);
        chunk("IDAT", packed);
        chunk("IEND", {});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

private:
    struct Span {
        int from, to;
    };
    // The pixel columns and rows a box covers, within the picture.
    Span Columns(const Box& b) const {
        return {std::max(0, static_cast<int>(std::floor(b.x0 + w_ / 2.0))),
                std::min(w_, static_cast<int>(std::ceil(b.x1 + w_ / 2.0)) + 1)};
    }
    Span Rows(const Box& b) const {
        return {std::max(0, static_cast<int>(std::floor(h_ / 2.0 - b.y1))),
                std::min(h_, static_cast<int>(std::ceil(h_ / 2.0 - b.y0)) + 1)};
    }

    static void Over(Color& dst, const Color& src) {
        const double a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
    }

    int w_, h_;
    std::vector<Color> px_;
};

Inside Disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Ring(double r0, double r1) {
    return [=](double x, double y) {
        const double d = x * x + y * y;
        return d >= r0 * r0 && d <= r1 * r1;
    };
}

double RoundedSquareDistance(double x, double y, double half, double radius) {
    const double qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

Inside RoundedSquare(double half, double radius) {
    return [=](double x, double y) { return RoundedSquareDistance(x, y, half, radius) <= 0; };
}

// A five-pointed star, one point up, as a polygon.
Inside Star(double dx, double dy, double outer, double inner) {
    std::vector<std::array<double, 2>> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({dx + r * std::cos(a), dy + r * std::sin(a)});
    }
    return [pts](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto& a = pts[i];
            const auto& b = pts[j];
            if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
        }
        return in;
    };
}

Inside Crescent(double dx, double dy) {
    const Inside outer = Disc(dx - 8, dy, 62), bite = Disc(dx + 20, dy + 16, 52);
    return [=](double x, double y) { return outer(x, y) && !bite(x, y); };
}

// Metal lit from the upper left: a radial gradient from `light` to `dark`.
Paint Metal(Color light, Color dark) {
    return [=](double x, double y) {
        const double d = std::hypot(x + 50, y - 50) / 230.0;
        return Mix(light, dark, std::clamp(d, 0.0, 1.0));
    };
}

struct Metals {
    Color light, dark, rim, emblem, emblemLight, emblemShadow;
};

// An embossed emblem: shadow below right, light above left, then the face.
void Emboss(Canvas& c, const std::function<Inside(double, double)>& shape, const Metals& m) {
    c.Fill(shape(3, -3), m.emblemShadow);
    c.Fill(shape(-2, 2), m.emblemLight);
    c.Fill(shape(0, 0), Metal(m.emblem, m.dark));
}

Canvas CoinFace(const Metals& m, const std::function<Inside(double, double)>& emblem) {
    Canvas c;
    c.Fill(Disc(0, 0, 124), m.rim);
    c.Fill(Disc(0, 0, 114), Metal(m.light, m.dark));
    c.Fill(Ring(98, 102), m.emblemShadow);
    // Reeding dots around the rim.
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2 * std::numbers::pi / 36;
        c.Fill(Disc(108 * std::cos(a), 108 * std::sin(a), 2.6), m.emblemLight);
    }
    Emboss(c, emblem, m);
    return c;
}

// Pip positions on a face, in units of the pip grid (-1, 0, 1).
std::vector<std::array<int, 2>> Pips(int count) {
    switch (count) {
        case 1: return {{0, 0}};
        case 2: return {{-1, 1}, {1, -1}};
        case 3: return {{-1, 1}, {0, 0}, {1, -1}};
        case 4: return {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        case 5: return {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}};
        case 6: return {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}};
        default: return {};
    }
}

Canvas DieFace(int count) {
    Canvas c;
    // A thin dark edge, the ivory body lit from the upper left, a soft
    // highlight along the top.
    c.Fill(RoundedSquare(122, 36), Hex(0x9a9384));
    c.Fill(RoundedSquare(117, 32), [](double x, double y) {
        const double t = std::clamp((std::hypot(x + 60, y - 60)) / 260.0, 0.0, 1.0);
        return Mix(Hex(0xfffdf7), Hex(0xe4ddcc), t);
    });
    const double step = 62;
    for (const auto& p : Pips(count)) {
        const double x = p[0] * step, y = p[1] * step;
        // The single pip is the large red one of Japanese dice.
        const double r = count == 1 ? 36 : 21;
        const Color pip = count == 1 ? Hex(0xc62828) : Hex(0x1d2330);
        c.Fill(Disc(x + 1.5, y - 2, r + 1.5), Hex(0xffffff, 0.8));
        c.Fill(Disc(x, y, r), [=](double px, double py) {
            const double t = std::clamp(std::hypot(px - x + r * 0.4, py - y - r * 0.4) / (r * 1.6), 0.0, 1.0);
            return Mix(Mix(pip, Hex(0x000000), 0.35), pip, 1 - t);
        });
    }
    if (count == 0) c.Fill(Ring(30, 36), Hex(0xc9c1ad));  // not rolled yet
    return c;
}

Canvas DieShadow() {
    Canvas c;
    c.Glow([](double x, double y) { return RoundedSquareDistance(x, y + 6, 104, 40); }, 22, Hex(0x000000, 0.55));
    return c;
}

// ---- Backgrounds --------------------------------------------------------------
//
// 1280x720, shown behind the duel board with the life-point numbers in white
// on top, so every one is dark where the numbers sit and calm overall: the
// board is read from across a table for an hour.

constexpr int kBgW = 1280, kBgH = 720;

// A hash of a lattice point, 0 to 1; the same on every run and platform.
double Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
}

// Smooth value noise, 0 to 1. With `periodY` above 0 the lattice repeats
// every periodY cells upward, so a picture made of it repeats vertically.
double Noise(double x, double y, int seed, int periodY = 0) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto wrap = [periodY](int v) { return periodY > 0 ? ((v % periodY) + periodY) % periodY : v; };
    auto at = [&](int dx, int dy) { return Hash(x0 + dx, wrap(y0 + dy), seed); };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sy;
}

double Fractal(double x, double y, int seed, int periodY = 0) {
    double sum = 0, amp = 0.5, total = 0;
    for (int octave = 0; octave < 5; ++octave) {
        sum += amp * Noise(x, y, seed + octave, periodY);
        total += amp;
        x *= 2;
        y *= 2;
        periodY *= 2;
        amp *= 0.5;
    }
    return sum / total;
}

// A soft round light of `radius`, `c` at its centre fading out.
void Spark(Canvas& c, double x, double y, double radius, Color colour) {
    const double reach = radius * 3;
    c.Shade(
        [=](double px, double py) {
            const double d2 = ((px - x) * (px - x) + (py - y) * (py - y)) / (radius * radius);
            Color out = colour;
            out.a *= std::exp(-d2);
            return out;
        },
        {x - reach, y - reach, x + reach, y + reach});
}

// The sun and neon grid of an eighties horizon: `sky` from the top down to
// `horizon`, a striped sun, and a floor of lines running to the vanishing
// point.
struct RetroPalette {
    Color skyTop, skyLow, sunTop, sunLow, floor, grid, glow;
    bool stars;
};

Canvas Retro(const RetroPalette& p) {
    Canvas c(kBgW, kBgH);
    // The horizon high and the sun above the numbers, which sit a little
    // below the middle.
    const double horizon = 95;
    c.Shade([&](double, double y) {
        if (y >= horizon) return Mix(p.skyLow, p.skyTop, std::clamp((y - horizon) / (kBgH / 2.0 - horizon), 0.0, 1.0));
        return Mix(p.floor, Hex(0x000000), std::clamp((horizon - y) / 400.0, 0.0, 1.0) * 0.6);
    });
    if (p.stars) {
        for (int i = 0; i < 140; ++i) {
            const double x = (Hash(i, 1, 71) - 0.5) * kBgW, y = horizon + 40 + Hash(i, 2, 71) * (kBgH / 2.0 - horizon);
            Spark(c, x, y, 0.8 + Hash(i, 3, 71) * 1.2, Hex(0xffffff, 0.35 + 0.5 * Hash(i, 4, 71)));
        }
    }
    // Haze along the horizon.
    c.Shade([&](double, double y) {
        Color g = p.glow;
        g.a *= std::exp(-std::abs(y - horizon) / 38.0) * 0.55;
        return g;
    });
    // The sun: cut by widening bands toward its lower edge.
    const double sunR = 120, sunY = horizon + 55;
    c.Fill(
        [&](double x, double y) {
            if (x * x + (y - sunY) * (y - sunY) > sunR * sunR || y < horizon) return false;
            const double below = sunY + 20 - y;
            if (below <= 0) return true;
            const double band = std::fmod(below, 26.0);
            return band > 4 + below * 0.1;
        },
        [&](double, double y) { return Mix(p.sunLow, p.sunTop, std::clamp((y - horizon) / (2 * sunR), 0.0, 1.0)); },
        {-sunR, horizon, sunR, sunY + sunR});
    // The floor grid in perspective: lanes toward the vanishing point and
    // rows closing in on the horizon, each about 1.5 pixels wide, their
    // edges smoothed by their distance in pixels.
    c.Shade(
        [&](double x, double y) {
            const double d = horizon - y;
            if (d <= 0.5) return Color{0, 0, 0, 0};
            const double lanes = 3.0 * x / d, rows = 220.0 / d;
            const double laneGap = std::abs(lanes - std::round(lanes)) / (3.0 / d);
            const double rowGap = std::abs(rows - std::round(rows)) / (220.0 / (d * d));
            const double k = std::max(std::clamp(1.3 - laneGap, 0.0, 1.0), std::clamp(1.3 - rowGap, 0.0, 1.0));
            Color g = p.grid;
            g.a *= k * std::pow(std::clamp(d / 110.0, 0.0, 1.0), 1.5) * 0.8;
            return g;
        },
        {-kBgW / 2.0, -kBgH / 2.0, kBgW / 2.0, horizon});
    // Dark at the sides, where the numbers sit.
    c.Shade([](double x, double y) {
        const double v = std::hypot(x / (kBgW * 0.62), y / (kBgH * 0.7));
        return Hex(0x000000, std::clamp(v * v * 0.55, 0.0, 0.55));
    });
    return c;
}

// Stars on deep blue with faint nebulae, repeating from top to bottom: every
// star that crosses the upper or lower edge is drawn on the other side too,
// and the nebula noise repeats on the picture's height.
Canvas Space() {
    Canvas c(kBgW, kBgH);
    const int period = 6;  // noise cells over the picture's height
    const double cell = kBgH / static_cast<double>(period);
    c.Shade([&](double x, double y) {
        const double u = (x + kBgW / 2.0) / cell, v = (y + kBgH / 2.0) / cell;
        const double n = Fractal(u, v, 11, period);
        const double m = Fractal(u + 17.3, v, 23, period);
        Color base = Mix(Hex(0x03050c), Hex(0x0a1030), std::clamp(n * 1.3 - 0.35, 0.0, 1.0));
        base = Mix(base, Hex(0x2a1248), std::clamp((m - 0.55) * 2.2, 0.0, 0.55));
        return Mix(base, Hex(0x123a5a), std::clamp((n - 0.62) * 2.5, 0.0, 0.45));
    });
    auto star = [&](double x, double y, double r, Color col) {
        for (double dy : {-static_cast<double>(kBgH), 0.0, static_cast<double>(kBgH)}) Spark(c, x, y + dy, r, col);
    };
    for (int i = 0; i < 900; ++i) {
        const double x = (Hash(i, 1, 5) - 0.5) * kBgW, y = (Hash(i, 2, 5) - 0.5) * kBgH;
        const double b = Hash(i, 3, 5);
        const Color tint = Mix(Hex(0xbcd2ff), Hex(0xfff1d8), Hash(i, 4, 5));
        star(x, y, 0.55 + b * b * 1.1, Color{tint.r, tint.g, tint.b, 0.35 + 0.6 * b});
    }
    for (int i = 0; i < 14; ++i) {  // a few bright ones with a halo
        const double x = (Hash(i, 1, 9) - 0.5) * kBgW, y = (Hash(i, 2, 9) - 0.5) * kBgH;
        star(x, y, 7, Hex(0x9fc4ff, 0.12));
        star(x, y, 1.8, Hex(0xffffff, 0.95));
    }
    return c;
}

// Two brushed steel plates, one per player, with a seam and rivets.
Canvas Steel() {
    Canvas c(kBgW, kBgH);
    c.Shade([](double x, double y) {
        // Brushing: noise stretched far along x, a little light from the top.
        const double streak = Fractal(x / 240.0, y / 1.6, 31) * 0.7 + Fractal(x / 30.0, y / 0.9, 37) * 0.3;
        const double light = 0.5 + 0.5 * (y / kBgH) - std::abs(x) / kBgW * 0.25;
        const double v = 0.17 + streak * 0.09 + light * 0.07;
        return Color{v, v * 1.03, v * 1.09, 1};
    });
    // The seam between the plates, and bevels around each.
    c.Fill([](double x, double) { return std::abs(x) < 3; }, Hex(0x0b0d10), {-4, -kBgH / 2.0, 4, kBgH / 2.0});
    c.Fill([](double x, double) { return x >= 3 && x < 5; }, Hex(0xffffff, 0.10), {2, -kBgH / 2.0, 6, kBgH / 2.0});
    c.Shade([](double x, double y) {
        const double edge = std::min({kBgW / 2.0 - std::abs(x), kBgH / 2.0 - std::abs(y), std::abs(x)});
        return Hex(0x000000, std::clamp(0.45 - edge / 40.0, 0.0, 0.45));
    });
    const double inset = 26;
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 5; ++i) {
            const double y = -kBgH / 2.0 + inset + i * (kBgH - 2 * inset) / 4.0;
            for (double x : {side * (kBgW / 2.0 - inset), side * inset}) {
                const Box b{x - 12, y - 12, x + 12, y + 12};
                c.Fill(Disc(x + 1.5, y - 1.5, 8.5), Hex(0x000000, 0.55), b);
                c.Fill(Disc(x, y, 8), Metal(Hex(0x9aa3ad), Hex(0x3a4048)), b);
                c.Fill(Disc(x - 2.5, y + 2.5, 2.6), Hex(0xffffff, 0.35), b);
            }
        }
    }
    return c;
}

// The icon background in greys, for the app to tint: two crossed cards and a
// ring at the centre on a fine diamond pattern, mid-dark so that the numbers
// stay readable whatever colour it takes.
Canvas Icon() {
    Canvas c(kBgW, kBgH);
    c.Shade([](double x, double y) {
        const double d = std::fmod(std::abs(x + y) + 4000, 64.0), e = std::fmod(std::abs(x - y) + 4000, 64.0);
        const double line = (d < 1.5 || e < 1.5) ? 0.035 : 0.0;
        const double v = 0.30 - std::hypot(x / kBgW, y / kBgH) * 0.16 + line;
        return Color{v, v, v, 1};
    });
    auto card = [](double angle) {
        const double a = angle * std::numbers::pi / 180, ca = std::cos(a), sa = std::sin(a);
        return [=](double x, double y) {
            const double u = x * ca + y * sa, v = -x * sa + y * ca;
            return RoundedSquareDistance(u / 0.72, v, 105, 14) <= 0;
        };
    };
    const Box around{-190, -190, 190, 190};
    for (double angle : {-16.0, 16.0}) {
        c.Fill(card(angle), Hex(0x000000, 0.35), around);
        c.Fill([&](double x, double y) { return card(angle)(x + 6, y - 6); }, Hex(0x5a5a5a), around);
        c.Fill([&](double x, double y) { return card(angle)(x + 6, y - 6) && !card(angle)(x * 1.1 + 6, y * 1.08 - 6); },
               Hex(0x8a8a8a), around);
    }
    c.Fill(Ring(43, 55), Hex(0xa8a8a8), around);
    c.Fill(Disc(0, 0, 21), Hex(0x9a9a9a), around);
    return c;
}

// A ringed planet, lit from the upper left, on a transparent ground.
Canvas Planet() {
    Canvas c(512, 512);
    const double tilt = -0.35, ca = std::cos(tilt), sa = std::sin(tilt);
    auto ringAt = [=](double x, double y, bool front) {
        const double u = x * ca + y * sa, v = (-x * sa + y * ca) / 0.28;
        const double r = std::hypot(u, v);
        return r > 150 && r < 232 && (v < 0) == front && std::fmod(r, 22.0) > 3;
    };
    const Paint ringPaint = [](double x, double y) {
        const double r = std::hypot(x, y);
        return Mix(Hex(0xd8c7a0, 0.75), Hex(0x8a7a60, 0.55), std::clamp((r - 150) / 90.0, 0.0, 1.0));
    };
    c.Fill([&](double x, double y) { return ringAt(x, y, false); }, ringPaint);
    c.Fill(Disc(0, 0, 118), [](double x, double y) {
        const double band = 0.5 + 0.5 * std::sin(y / 9.0 + Noise(x / 40.0, y / 12.0, 3) * 3);
        const Color body = Mix(Hex(0xc98b52), Hex(0xe7c08a), band);
        const double lit = std::clamp(1.15 - std::hypot(x + 55, y - 55) / 190.0, 0.12, 1.0);
        return Mix(Hex(0x0b0710), body, lit);
    });
    c.Fill([&](double x, double y) { return ringAt(x, y, true); }, ringPaint);
    c.Glow([](double x, double y) { return std::hypot(x, y) - 118; }, 14, Hex(0xffd9a0, 0.18));
    return c;
}

// Golden sparkles scattered over a transparent picture, thin in the middle of
// each player's half where the numbers sit.
Canvas Sparkles() {
    Canvas c(kBgW, kBgH);
    for (int i = 0; i < 90; ++i) {
        const double x = (Hash(i, 1, 41) - 0.5) * kBgW, y = (Hash(i, 2, 41) - 0.5) * kBgH;
        const double nearNumbers = std::exp(-std::pow((std::abs(x) - kBgW / 4.0) / 170.0, 2) - std::pow(y / 150.0, 2));
        if (Hash(i, 5, 41) < nearNumbers) continue;
        const double size = 2 + Hash(i, 3, 41) * 6;
        const Color gold = Mix(Hex(0xffe08a), Hex(0xffb43c), Hash(i, 4, 41));
        Spark(c, x, y, size * 1.8, Color{gold.r, gold.g, gold.b, 0.18});
        c.Fill(Star(x, y, size * 1.6, size * 0.45), Color{gold.r, gold.g, gold.b, 0.7},
               {x - size * 2, y - size * 2, x + size * 2, y + size * 2});
    }
    return c;
}

// What a picture slot shows before a picture is chosen for it: a dark ground
// in the player's colour (grey for the whole-screen slots) with a faint
// picture frame in the middle, so the slot reads as "a picture goes here".
Canvas EmptySlot(int w, int h, Color ground) {
    Canvas c(w, h);
    c.Shade([&](double x, double y) {
        const double t = std::clamp(std::hypot(x / w, y / h) * 1.6, 0.0, 1.0);
        return Mix(ground, Mix(ground, Hex(0x000000), 0.45), t);
    });
    const Color line = Hex(0xffffff, 0.16);
    const Box around{-120, -100, 120, 100};
    c.Fill(
        [](double x, double y) {
            const bool outer = std::abs(x) <= 110 && std::abs(y) <= 82, inner = std::abs(x) <= 100 && std::abs(y) <= 72;
            return outer && !inner;
        },
        line, around);
    c.Fill(
        [](double x, double y) {  // two hills and a sun inside the frame
            const bool hill = y < -72 + 70 * std::exp(-std::pow((x + 30) / 45.0, 2)) ||
                              y < -72 + 50 * std::exp(-std::pow((x - 50) / 35.0, 2));
            return std::abs(x) <= 100 && y >= -72 && hill;
        },
        line, around);
    c.Fill(Disc(55, 35, 14), line, around);
    return c;
}

// The app's icon: the window program's icon, scaled into `inset` of the
// square on a backdrop when `inset` is below 1 (a maskable icon, which a
// phone may cut to a circle).
Canvas AppIcon(int size, double inset) {
    Canvas c(size, size);
    const double half = size / 2.0;
    auto at = [&](double x, double y) {
        const double u = 0.5 + x / (2 * half * inset), v = 0.5 - y / (2 * half * inset);
        return duelboard::IconSample(static_cast<float>(u), static_cast<float>(v));
    };
    if (inset < 1) c.Fill([](double, double) { return true; }, Hex(0x0c0c10));
    c.Fill([&](double x, double y) { return at(x, y).a > 0; },
           [&](double x, double y) {
               const duelboard::IconColour k = at(x, y);
               return Color{k.r, k.g, k.b, 1.0};
           });
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_pictures <output-directory> [<icon-directory>]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    const Metals gold{Hex(0xffe28a), Hex(0xb07a18), Hex(0x8a5d10), Hex(0xffd45c), Hex(0xfff2c4), Hex(0x7a500c, 0.8)};
    const Metals silver{Hex(0xf4f6fa), Hex(0x8d96a6), Hex(0x5f6878), Hex(0xdfe4ec), Hex(0xffffff), Hex(0x3e4654, 0.8)};

    struct Job {
        std::string name;
        std::function<Canvas()> draw;
    };
    std::vector<Job> jobs = {
        {"coin_head.png",
         [&] { return CoinFace(gold, [](double dx, double dy) { return Star(dx, dy - 4, 70, 29); }); }},
        {"coin_tail.png", [&] { return CoinFace(silver, [](double dx, double dy) { return Crescent(dx, dy); }); }},
        {"die_blank.png", [] { return DieFace(0); }},
        {"die_shadow.png", [] { return DieShadow(); }},
    };
    for (int n = 1; n <= 6; ++n) {
        jobs.push_back({"die_" + std::to_string(n) + ".png", [n] { return DieFace(n); }});
    }
    const RetroPalette dusk{Hex(0x14081f), Hex(0x4a1648), Hex(0xffd166), Hex(0xff3d7f),
                            Hex(0x1a0824), Hex(0xff4fd8), Hex(0xff5fa2), false};
    const RetroPalette night{Hex(0x020914), Hex(0x0b2a3a), Hex(0xfff0a0), Hex(0xff7a2f),
                             Hex(0x03121c), Hex(0x2ee6ff), Hex(0x2ec9ff), true};
    jobs.push_back({"bg_retro.png", [&] { return Retro(dusk); }});
    jobs.push_back({"bg_retro_night.png", [&] { return Retro(night); }});
    jobs.push_back({"bg_space.png", [] { return Space(); }});
    jobs.push_back({"bg_steel.png", [] { return Steel(); }});
    jobs.push_back({"bg_icon.png", [] { return Icon(); }});
    jobs.push_back({"bg_planet.png", [] { return Planet(); }});
    jobs.push_back({"bg_sparkles.png", [] { return Sparkles(); }});
    jobs.push_back({"bg_slot.png", [] { return EmptySlot(kBgW, kBgH, Hex(0x262d37)); }});
    jobs.push_back({"bg_slot_p1.png", [] { return EmptySlot(kBgW / 2, kBgH, Hex(0x1f2a44)); }});
    jobs.push_back({"bg_slot_p2.png", [] { return EmptySlot(kBgW / 2, kBgH, Hex(0x3f2026)); }});
    if (argc == 3) {
        std::filesystem::create_directories(argv[2]);
        const std::string icons = std::filesystem::path(argv[2]).string() + "/";
        for (int size : {180, 192, 512}) {
            jobs.push_back({icons + "icon-" + std::to_string(size) + ".png", [size] { return AppIcon(size, 1.0); }});
        }
        jobs.push_back({icons + "icon-maskable-512.png", [] { return AppIcon(512, 0.8); }});
    }
    for (const Job& job : jobs) {
        const std::string path = job.name.find('/') != std::string::npos ? job.name : (dir / job.name).string();
        if (!job.draw().WritePng(path)) {
            std::cerr << "make_pictures: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

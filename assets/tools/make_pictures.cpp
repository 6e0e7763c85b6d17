// Draws the pictures of the coin and dice screens, so the repository carries
// no third-party artwork and every picture can be made again from source.
//
//   make_pictures <output-directory> [<icon-directory>]
//
// Writes 256x256 RGBA PNGs: both coin faces (heads: a star on gold, tails: a
// crescent on silver, told apart by shape and by metal from across a table),
// the six die faces, the blank die the dice screen shows before a roll, and
// the soft shadow that sits under each die. Every shape is sampled 6x6 times
// per pixel for smooth edges; the output is byte-for-byte the same on every
// run. With a second folder it also writes the app's icon there in the sizes
// phones ask a web app for (icon-180, icon-192, icon-512 and a maskable
// 512 with room around the board). Needs zlib (zlib1g-dev) for the PNG stream.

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

class Canvas {
public:
    explicit Canvas(int size = kSize) : size_(size), px_(static_cast<std::size_t>(size * size), Color{0, 0, 0, 0}) {}

    // Covers what `inside` holds with `paint`, blended over what is there.
    void Fill(const Inside& inside, const Paint& paint) {
        for (int row = 0; row < size_; ++row) {
            for (int col = 0; col < size_; ++col) {
                int hits = 0;
                double sx = 0, sy = 0;
                for (int j = 0; j < kSamples; ++j) {
                    for (int i = 0; i < kSamples; ++i) {
                        const double x = col + (i + 0.5) / kSamples - size_ / 2.0;
                        const double y = size_ / 2.0 - (row + (j + 0.5) / kSamples);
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
                Over(px_[static_cast<std::size_t>(row * size_ + col)], src);
            }
        }
    }

    void Fill(const Inside& inside, Color c) {
        Fill(inside, [c](double, double) { return c; });
    }

    // A soft shape: alpha falls off over `soft` units outside `distance` 0.
    void Glow(const std::function<double(double, double)>& distance, double soft, Color c) {
        for (int row = 0; row < size_; ++row) {
            for (int col = 0; col < size_; ++col) {
                const double x = col + 0.5 - size_ / 2.0, y = size_ / 2.0 - (row + 0.5);
                const double d = distance(x, y);
                double k = d <= 0 ? 1.0 : std::max(0.0, 1.0 - d / soft);
                k = k * k * (3 - 2 * k);
                if (k <= 0) continue;
                Color src = c;
                src.a *= k;
                Over(px_[static_cast<std::size_t>(row * size_ + col)], src);
            }
        }
    }

    bool WritePng(const std::string& path) const {
        std::vector<unsigned char> raw;
        raw.reserve(static_cast<std::size_t>(size_ * (size_ * 4 + 1)));
        for (int row = 0; row < size_; ++row) {
            raw.push_back(0);  // no filter
            for (int col = 0; col < size_; ++col) {
                const Color& c = px_[static_cast<std::size_t>(row * size_ + col)];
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
        u32(header, size_);
        u32(header, size_);
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
        chunk("IHDR", header);
        chunk("IDAT", packed);
        chunk("IEND", {});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

private:
    static void Over(Color& dst, const Color& src) {
        const double a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
    }

    int size_;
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

// The app's icon: the window program's icon, scaled into `inset` of the
// square on a backdrop when `inset` is below 1 (a maskable icon, which a
// phone may cut to a circle).
Canvas AppIcon(int size, double inset) {
    Canvas c(size);
    const double half = size / 2.0;
    if (inset < 1) c.Fill([](double, double) { return true; }, Hex(0x0c0c10));
    c.Fill([&](double x, double y) {
        const double u = 0.5 + x / (2 * half * inset), v = 0.5 - y / (2 * half * inset);
        return duelboard::IconSample(static_cast<float>(u), static_cast<float>(v)).a > 0;
    }, [&](double x, double y) {
        const double u = 0.5 + x / (2 * half * inset), v = 0.5 - y / (2 * half * inset);
        const duelboard::IconColour k = duelboard::IconSample(static_cast<float>(u), static_cast<float>(v));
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
        {"coin_head.png", [&] { return CoinFace(gold, [](double dx, double dy) { return Star(dx, dy - 4, 70, 29); }); }},
        {"coin_tail.png", [&] { return CoinFace(silver, [](double dx, double dy) { return Crescent(dx, dy); }); }},
        {"die_blank.png", [] { return DieFace(0); }},
        {"die_shadow.png", [] { return DieShadow(); }},
    };
    for (int n = 1; n <= 6; ++n) {
        jobs.push_back({"die_" + std::to_string(n) + ".png", [n] { return DieFace(n); }});
    }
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

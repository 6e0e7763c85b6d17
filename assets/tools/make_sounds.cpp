// Synthesises every sound clip the app plays, so the repository carries no
// third-party audio and the clips can be regenerated from source at any time.
//
//   make_sounds <output-directory>
//
// Writes ten 44100 Hz mono 16-bit PCM WAV files plus clips.json (file name
// and exact length of each clip). Output is byte-for-byte reproducible: the
// noise comes from a fixed-seed generator of our own rather than <random>,
// whose distributions are allowed to differ between standard libraries.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// -3 dBFS leaves headroom for the mixer when two clips overlap.
const double kPeak = std::pow(10.0, -3.0 / 20.0);
// Harmonics above this only add fizz on small laptop speakers.
constexpr double kBrightLimit = 10000.0;

using Buffer = std::vector<double>;

std::size_t samples_for(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

double time_of(std::size_t index) { return static_cast<double>(index) / kRate; }

// splitmix64: tiny, well mixed, and identical on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0; }

private:
    std::uint64_t state_;
};

// RBJ cookbook biquads, transposed direct form II.
class Biquad {
public:
    static Biquad bandpass(double freq, double q) {
        const double w0 = kTwoPi * freq / kRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w0) / a0, (1.0 - alpha) / a0);
    }

    static Biquad lowpass(double freq, double q) {
        const double w0 = kTwoPi * freq / kRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double cw = std::cos(w0);
        const double a0 = 1.0 + alpha;
        return Biquad((1.0 - cw) / 2.0 / a0, (1.0 - cw) / a0, (1.0 - cw) / 2.0 / a0, -2.0 * cw / a0,
                      (1.0 - alpha) / a0);
    }

    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

// Smoothstep attack, then exponential decay: the attack keeps onsets from
// popping, the decay is what makes a struck or plucked sound read as one.
double envelope(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) {
        const double x = t / attack;
        return x * x * (3.0 - 2.0 * x);
    }
    return std::exp(-(t - attack) / decay);
}

// Past this the envelope is far below one 16-bit step.
constexpr double kInaudible = 1e-6;

enum class Wave { Sine, Triangle };

struct Tone {
    double start = 0.0;     // seconds into the clip
    double freq = 440.0;    // Hz at the onset
    double end_freq = 0.0;  // glide target, 0 for a steady pitch
    double glide = 0.0;     // seconds to reach end_freq
    double amp = 1.0;
    double attack = 0.003;
    double decay = 0.1;
    Wave wave = Wave::Sine;
};

// Triangle built from its odd harmonics up to kBrightLimit, so it never
// aliases and stays mellower than a naive sawtooth-derived one.
double triangle(double phase, double freq) {
    constexpr double scale = 8.0 / (std::numbers::pi * std::numbers::pi);
    double sum = 0.0;
    double sign = 1.0;
    for (int k = 1; k * freq < kBrightLimit; k += 2) {
        const double kd = static_cast<double>(k);
        sum += sign * std::sin(kTwoPi * kd * phase) / (kd * kd);
        sign = -sign;
    }
    return scale * sum;
}

void add_tone(Buffer& buf, const Tone& tone) {
    double phase = 0.0;
    for (std::size_t i = samples_for(tone.start); i < buf.size(); ++i) {
        const double t = time_of(i) - tone.start;
        const double env = envelope(t, tone.attack, tone.decay);
        if (t > tone.attack && env < kInaudible) break;
        double freq = tone.freq;
        if (tone.end_freq > 0.0 && tone.glide > 0.0)
            freq *= std::pow(tone.end_freq / tone.freq, std::min(t / tone.glide, 1.0));
        const double value = tone.wave == Wave::Sine ? std::sin(kTwoPi * phase) : triangle(phase, freq);
        buf[i] += tone.amp * env * value;
        // Accumulating phase (not freq * t) keeps glides free of jumps.
        phase += freq / kRate;
        phase -= std::floor(phase);
    }
}

struct Burst {
    double start = 0.0;
    double amp = 1.0;
    double attack = 0.0005;
    double decay = 0.005;
};

void add_noise(Buffer& buf, Rng& rng, const Burst& burst, Biquad filter) {
    for (std::size_t i = samples_for(burst.start); i < buf.size(); ++i) {
        const double t = time_of(i) - burst.start;
        const double env = envelope(t, burst.attack, burst.decay);
        if (t > burst.attack && env < kInaudible) break;
        buf[i] += burst.amp * filter.process(env * rng.bipolar());
    }
}

// Raised-cosine fade over the tail so no clip ends on a step, then scale to
// the common peak so every clip sits at the same level in the mixer.
void finish(Buffer& buf) {
    const double fade_seconds = std::clamp(0.12 * time_of(buf.size()), 0.005, 0.1);
    const std::size_t fade = std::min(samples_for(fade_seconds), buf.size());
    for (std::size_t j = 0; j < fade; ++j) {
        const double x = static_cast<double>(j + 1) / static_cast<double>(fade);
        buf[buf.size() - fade + j] *= 0.5 * (1.0 + std::cos(std::numbers::pi * x));
    }
    double peak = 0.0;
    for (double s : buf) peak = std::max(peak, std::abs(s));
    if (peak > 0.0)
        for (double& s : buf) s *= kPeak / peak;
}

// --- the clips --------------------------------------------------------------

Buffer make_click() {
    Buffer buf(samples_for(0.05));
    Rng rng(0xC11C);
    add_noise(buf, rng, {.start = 0.0, .amp = 1.0, .attack = 0.0004, .decay = 0.004}, Biquad::bandpass(3500.0, 1.2));
    add_tone(buf, {.freq = 2400.0, .end_freq = 1800.0, .glide = 0.01, .amp = 0.35, .attack = 0.0005, .decay = 0.006});
    return buf;
}

// Lower, tonal and slower to start than the click, so a run of counter
// ticks is easy on the ear and never mistaken for a button press.
Buffer make_counter() {
    Buffer buf(samples_for(0.08));
    Rng rng(0xC0047);
    add_tone(buf, {.freq = 1320.0, .end_freq = 990.0, .glide = 0.02, .amp = 1.0, .attack = 0.002, .decay = 0.018});
    add_tone(buf, {.freq = 2640.0, .amp = 0.12, .attack = 0.002, .decay = 0.008});
    add_noise(buf, rng, {.start = 0.0, .amp = 0.6, .attack = 0.001, .decay = 0.004}, Biquad::lowpass(1500.0, 0.7));
    return buf;
}

// Two falling notes, like a mechanical tally rolling over.
Buffer make_lifepoint() {
    Buffer buf(samples_for(0.42));
    add_tone(buf, {.start = 0.0, .freq = 1046.5, .amp = 1.0, .attack = 0.004, .decay = 0.07, .wave = Wave::Triangle});
    add_tone(buf, {.start = 0.0, .freq = 2093.0, .amp = 0.15, .attack = 0.004, .decay = 0.04});
    add_tone(buf, {.start = 0.13, .freq = 783.99, .amp = 1.0, .attack = 0.004, .decay = 0.11, .wave = Wave::Triangle});
    add_tone(buf, {.start = 0.13, .freq = 1567.98, .amp = 0.15, .attack = 0.004, .decay = 0.06});
    return buf;
}

// A quickly strummed C major arpeggio: the rising order is what says "gained".
Buffer make_match_add() {
    Buffer buf(samples_for(0.4));
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    double start = 0.0;
    for (double freq : notes) {
        add_tone(buf,
                 {.start = start, .freq = freq, .amp = 0.6, .attack = 0.006, .decay = 0.25, .wave = Wave::Triangle});
        add_tone(buf, {.start = start, .freq = 2.0 * freq, .amp = 0.2, .attack = 0.006, .decay = 0.12});
        start += 0.045;
    }
    return buf;
}

// The mirror of match_add in a minor key, each note sagging slightly, so the
// two are recognisable as a pair but the removal sounds deflated.
Buffer make_match_remove() {
    Buffer buf(samples_for(0.4));
    struct Note {
        double start, freq, decay;
    };
    const Note notes[] = {{0.0, 783.99, 0.09}, {0.09, 622.25, 0.09}, {0.18, 523.25, 0.16}};
    for (const Note& n : notes) {
        add_tone(buf, {.start = n.start,
                       .freq = n.freq,
                       .end_freq = n.freq * 0.94,
                       .glide = 0.12,
                       .amp = 0.8,
                       .attack = 0.005,
                       .decay = n.decay,
                       .wave = Wave::Triangle});
    }
    return buf;
}

// A thin metal disc rings with inharmonic modes; pairs of slightly detuned
// partials give the shimmer. Each bounce comes sooner, softer and more damped
// as the coin settles on the table.
Buffer make_coin() {
    Buffer buf(samples_for(0.9));
    Rng rng(0xC0124);
    struct Mode {
        double ratio, amp, decay;
    };
    const Mode modes[] = {{1.0, 1.0, 0.35}, {1.47, 0.5, 0.22}, {2.03, 0.35, 0.15}, {2.76, 0.2, 0.1}};
    const double hits[] = {0.0, 0.28, 0.46, 0.58, 0.66, 0.715, 0.75};
    const double base = 1760.0;
    double strength = 1.0;
    double damping = 1.0;
    for (double hit : hits) {
        const double wobble = 1.0 + 0.004 * rng.bipolar();
        for (const Mode& m : modes) {
            const double freq = base * m.ratio * wobble;
            for (double detune : {0.998, 1.002}) {
                add_tone(buf, {.start = hit,
                               .freq = freq * detune,
                               .amp = 0.5 * strength * m.amp,
                               .attack = 0.001,
                               .decay = m.decay * damping});
            }
        }
        add_noise(buf, rng, {.start = hit, .amp = 0.8 * strength, .attack = 0.0003, .decay = 0.002},
                  Biquad::bandpass(6000.0, 1.0));
        strength *= 0.68;
        damping *= 0.8;
    }
    return buf;
}

// A clack is a short knock of band-limited noise exciting two body modes of
// a small wooden block; the second die lands just after the first on the
// early, harder bounces.
void add_clack(Buffer& buf, Rng& rng, double at, double strength) {
    const double body = 850.0 * (1.0 + 0.15 * rng.bipolar());
    add_noise(buf, rng, {.start = at, .amp = 1.6 * strength, .attack = 0.0005, .decay = 0.006},
              Biquad::bandpass(1800.0 * (1.0 + 0.15 * rng.bipolar()), 2.5));
    add_tone(buf, {.start = at, .freq = body, .amp = 0.5 * strength, .attack = 0.0008, .decay = 0.012});
    add_tone(buf, {.start = at, .freq = body * 2.3, .amp = 0.25 * strength, .attack = 0.0008, .decay = 0.006});
}

Buffer make_dice() {
    Buffer buf(samples_for(0.9));
    Rng rng(0xD1CE);
    const double hits[] = {0.0, 0.2, 0.35, 0.47, 0.565, 0.64, 0.7, 0.745, 0.78};
    double strength = 1.0;
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        add_clack(buf, rng, hits[i], strength);
        if (i < 4) add_clack(buf, rng, hits[i] + 0.018 + 0.006 * rng.bipolar(), 0.5 * strength);
        strength *= 0.82;
    }
    return buf;
}

// Church-bell partials (hum, prime, minor-third tierce, quint, nominal and
// above), struck twice a fifth apart so it stands out from the game sounds.
void add_bell(Buffer& buf, double at, double prime, double strength) {
    struct Partial {
        double ratio, amp, decay;
    };
    const Partial partials[] = {{0.5, 0.35, 0.35}, {1.0, 0.6, 0.3},  {1.2, 0.45, 0.22}, {1.5, 0.25, 0.18},
                                {2.0, 1.0, 0.28},  {2.5, 0.2, 0.12}, {3.0, 0.25, 0.1},  {4.0, 0.12, 0.07}};
    for (const Partial& p : partials) {
        add_tone(buf,
                 {.start = at, .freq = prime * p.ratio, .amp = strength * p.amp, .attack = 0.002, .decay = p.decay});
    }
    // A slightly detuned copy of the nominal beats against it: the bell's shimmer.
    add_tone(buf, {.start = at, .freq = prime * 2.0 * 1.003, .amp = strength * 0.4, .attack = 0.002, .decay = 0.3});
}

Buffer make_chime() {
    Buffer buf(samples_for(1.0));
    add_bell(buf, 0.0, 659.26, 1.0);
    add_bell(buf, 0.12, 659.26 * 1.5, 0.55);
    return buf;
}

// Two short square-ish beeps at the same pitch, like a watch alarm: the
// match clock has five minutes (or one) left.
Buffer make_timer_warn() {
    Buffer buf(samples_for(0.32));
    for (double start : {0.0, 0.16}) {
        add_tone(buf,
                 {.start = start, .freq = 1568.0, .amp = 0.8, .attack = 0.003, .decay = 0.05, .wave = Wave::Triangle});
        add_tone(buf, {.start = start, .freq = 3136.0, .amp = 0.2, .attack = 0.003, .decay = 0.03});
    }
    return buf;
}

// Three long falling notes, lower than every other cue: time is over.
Buffer make_timer_over() {
    Buffer buf(samples_for(1.2));
    const double notes[] = {880.0, 698.46, 523.25};
    double start = 0.0;
    for (double freq : notes) {
        add_tone(buf,
                 {.start = start, .freq = freq, .amp = 0.8, .attack = 0.006, .decay = 0.22, .wave = Wave::Triangle});
        add_tone(buf, {.start = start, .freq = freq * 0.5, .amp = 0.35, .attack = 0.006, .decay = 0.3});
        start += 0.25;
    }
    return buf;
}

// --- output -----------------------------------------------------------------

void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Built byte by byte so the file is little-endian whatever the host is.
std::string encode_wav(const Buffer& buf) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bits = 16;
    constexpr std::uint16_t block = channels * bits / 8;
    const auto data_bytes = static_cast<std::uint32_t>(buf.size() * block);

    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // integer PCM
    put_u16(out, channels);
    put_u32(out, kRate);
    put_u32(out, kRate * block);
    put_u16(out, block);
    put_u16(out, bits);
    out += "data";
    put_u32(out, data_bytes);
    for (double s : buf) {
        const long q = std::clamp(std::lround(s * 32767.0), -32768L, 32767L);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "make_sounds: cannot write " << path << '\n';
        return false;
    }
    return true;
}

// Shortest text that reads back as the same double, so the manifest's length
// is exactly sample count / rate; always with a point, so a whole second
// still reads as a float rather than an integer.
std::string format_seconds(double seconds) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, seconds);
    std::string out(text, result.ptr);
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

struct Clip {
    const char* name;
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output-directory>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "make_sounds: cannot create " << dir << ": " << ec.message() << '\n';
        return 1;
    }

    const Clip clips[] = {
        {"click", make_click},
        {"lifepoint", make_lifepoint},
        {"match_add", make_match_add},
        {"match_remove", make_match_remove},
        {"coin", make_coin},
        {"dice", make_dice},
        {"counter", make_counter},
        {"chime", make_chime},
        {"timer_warn", make_timer_warn},
        {"timer_over", make_timer_over},
    };

    std::string manifest = "{\n";
    bool first = true;
    for (const Clip& clip : clips) {
        Buffer buf = clip.make();
        finish(buf);
        const std::string file = std::string(clip.name) + ".wav";
        if (!write_file(dir / file, encode_wav(buf))) return 1;

        const std::string length = format_seconds(time_of(buf.size()));
        if (!first) manifest += ",\n";
        first = false;
        manifest += "  \"" + std::string(clip.name) + "\": {\"file\": \"" + file + "\", \"length\": " + length + "}";
        std::cout << file << ": " << buf.size() << " samples, " << length << " s\n";
    }
    manifest += "\n}\n";
    return write_file(dir / "clips.json", manifest) ? 0 : 1;
}

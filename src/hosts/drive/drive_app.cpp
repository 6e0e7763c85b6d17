/*
 * Runs the app from command-line options to an exit status without opening a window. The options
 * are parsed in full before anything is loaded; then the layout and the deployment settings are
 * read, and a runtime is started over a headless screen, local ads and a preference store. A
 * command runner feeds it the input until it ends with a status, after which the runtime is
 * flushed. A failure on the way, exceptions included, becomes an "error:" line and status 2.
 */
#include "hosts/drive/drive_app.h"

#include <cstdint>
#include <exception>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "adapters/local_ads.h"
#include "adapters/sqlite_store.h"
#include "automation/asset_paths.h"
#include "automation/commands.h"
#include "platform/deployment.h"
#include "platform/layout.h"
#include "platform/pref_store.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace duelboard {

namespace {

// Larger screens than this are a typo; the bound also keeps the pixel
// arithmetic of the layout far from overflow.
constexpr int kMaxScreenSide = 100000;

// An empty layout stands for the default path and an empty store for one in memory, which is why
// the parser refuses empty file names.
struct Options {
    std::string layout;
    std::string store;
    // Kept apart from the number because 0 is a seed one may ask for.
    bool seeded = false;
    std::uint64_t seed = 0;
    int width = 1920;
    int height = 1080;
    bool help = false;
};

void PrintUsage(std::ostream& out) {
    // The screen size in this text repeats the defaults in Options and has to change with them;
    // the layout path is looked up when the text is printed.
    out << "usage: duelboard-drive [--layout FILE] [--store FILE] [--seed N] [--screen WxH]\n"
           "\n"
           "Runs duelboard's main screen without a window: reads commands from standard\n"
           "input, one a line, and answers queries on standard output.\n"
           "\n"
           "  --layout FILE  the screen layout to load (default: "
        << DefaultLayoutPath()
        << ")\n"
           "  --store FILE   a preference store file, created when absent\n"
           "                 (default: a store in memory for as long as the program runs)\n"
           "  --seed N       seed of the random source (default: any)\n"
           "  --screen WxH   the screen's size in pixels (default: 1920x1080)\n"
           "  --help         print this and exit\n";
}

bool ParseSeed(const std::string& text, std::uint64_t* out) {
    // The largest 64-bit value has 20 digits. Leading zeros count towards the length too.
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since the product would wrap round unnoticed. With v at
        // 1844674407370955161, a last digit 5 gives a limit of 1844674407370955161 and passes; a 6
        // lowers the limit to 1844674407370955160 and is refused.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *out = v;
    return true;
}

bool ParseSide(const std::string& text, int* out) {
    // Six digits are enough for kMaxScreenSide and reach 999999 at most, so the sum below cannot
    // overflow an int before the range is checked.
    if (text.empty() || text.size() > 6) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > kMaxScreenSide) return false;
    *out = v;
    return true;
}

bool ParseScreen(const std::string& text, int* width, int* height) {
    // Splits at the first x only: in "800x600x2" the height part is "600x2", which fails on its
    // letter. The width may already be written when the height is refused, so both count only when
    // the result is true.
    const auto x = text.find_first_of("xX");
    return x != std::string::npos && ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
    // Options are taken from left to right: a repeated one overwrites the earlier value, and
    // --help ends the parsing at once, so nothing after it is checked while a bad option before it
    // is still an error.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--help" || arg == "-h") {
            o->help = true;
            return true;
        }
        // Both "--name VALUE" and "--name=VALUE".
        std::string value;
        bool hasValue = false;
        const auto eq = arg.find('=');
        // Cut at the first equals sign, so "--store=a=b" names the file "a=b". The flag is needed
        // because "--store=" does carry a value, an empty one, and must not take the next argument
        // instead.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        if (arg != "--layout" && arg != "--store" && arg != "--seed" && arg != "--screen") {
            *error = "unknown option \"" + arg + "\" (try --help)";
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                *error = arg + " needs a value (try --help)";
                return false;
            }
            // Steps past the value as well, or the loop would read it as the next option.
            value = argv[++i];
        }
        if (arg == "--layout" || arg == "--store") {
            if (value.empty()) {
                *error = arg + " needs a file name";
                return false;
            }
            (arg == "--layout" ? o->layout : o->store) = value;
        } else if (arg == "--seed") {
            if (!ParseSeed(value, &o->seed)) {
                *error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
                return false;
            }
            o->seeded = true;
        } else if (!ParseScreen(value, &o->width, &o->height)) {
            *error = "--screen takes WIDTHxHEIGHT in pixels, each 1 to " + IntText(kMaxScreenSide) + ", not \"" +
                     value + "\"";
            return false;
        }
    }
    return true;
}

int Drive(const Options& o, std::istream& in, std::ostream& out, std::ostream& err, const ClassRegistry& classes) {
    std::string error;
    const std::string path = o.layout.empty() ? DefaultLayoutPath() : o.layout;
    std::shared_ptr<const Layout> layout = Layout::Load(path, &error);
    if (!layout) {
        err << "error: " << error << '\n';
        return 2;
    }

    DeploymentSettings settings;
    if (!LoadDeploymentSettings(DefaultDeploymentPath(), &settings, &error)) {
        err << "error: " << error << '\n';
        return 2;
    }

    // Declared before the app, which destroys its ads as it ends.
    LocalAds ads;
    // The runtime gets the screen and the random source as bare pointers, like the ads, so they
    // too are declared ahead of it and outlive it.
    HeadlessScreen screen(o.width, o.height);
    Random random = o.seeded ? Random(o.seed) : Random();
    Runtime::Config config;
    config.layout = layout;
    config.classes = classes;
    config.screen = &screen;
    config.random = &random;
    config.ads = &ads;
    config.settings = std::move(settings);
    if (o.store.empty()) {
        // Made once, outside the function, so that each opening works on this same store and not
        // on a fresh empty one; the captured pointer keeps it alive as long as the function.
        std::shared_ptr<PrefStore> memory = MakeMemoryStore();
        config.openStore = [memory] { return ShareStore(memory); };
    } else {
        // The file name is copied into the function, but the error stream is held by reference and
        // the store may report to it later, so the stream must outlive the store.
        config.openStore = [file = o.store, &err] {
            // Every line the store has to say, at opening or later, carries
            // the driver's own name.
            auto say = [&err](const std::string& line) { err << "duelboard-drive: " << line << '\n'; };
            std::string notice;
            SqliteStoreSetup setup;
            setup.report = say;
            std::unique_ptr<PrefStore> store = OpenSqliteStore(file, &notice, std::move(setup));
            if (!notice.empty()) say(notice);
            return store;
        };
    }
    std::unique_ptr<Runtime> runtime = Runtime::Start(std::move(config), &error);
    if (!runtime) {
        err << "error: " << error << '\n';
        return 2;
    }
    CommandRunner runner(*runtime);
    // The status is held back until after the flush, so a run that ends on a failed command is
    // flushed as well.
    const int rc = runner.RunAll(in, out, err);
    // The end of the input ends the app cleanly.
    runtime->Flush();
    return rc;
}

}  // namespace

int RunDriver(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
              const ClassRegistry& classes) {
    // No exception leaves this function, so a caller running it in-process sees only a status;
    // both handlers fall through to the final return of 2.
    try {
        Options options;
        std::string error;
        if (!ParseOptions(argc, argv, &options, &error)) {
            err << "error: " << error << '\n';
            return 2;
        }
        if (options.help) {
            PrintUsage(out);
            return 0;
        }
        return Drive(options, in, out, err, classes);
    } catch (const std::exception& e) {
        err << "error: the app failed: " << e.what() << '\n';
    } catch (...) {
        err << "error: the app failed\n";
    }
    return 2;
}

}  // namespace duelboard

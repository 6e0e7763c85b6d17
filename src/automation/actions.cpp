/*
 * Carries out the driver's commands on the running app, from handler calls and presses to ad
 * events, preferences and window sizes. A method takes the words of one command, with the
 * arguments from w[1] on, and checks them before it changes the app, so a command with a bad word
 * has no effect. Required words are read without a size check, so their number must be settled
 * before the call. A refusal returns false, mostly through Fail with a message for the user.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "adapters/local_ads.h"
#include "automation/command_line.h"
#include "platform/components.h"
#include "platform/services.h"

namespace duelboard::automation {

namespace {

// Beyond this a tick command is far more likely a typo than a test; the
// bound also keeps a stray digit from hanging the driver for hours.
constexpr std::int32_t kMaxFrames = 10000000;
// As the driver's --screen option allows.
constexpr std::int32_t kMaxScreenSide = 100000;

}  // namespace

// Splits the target at its last colon: in Panel:AdCS.FirstB the reference is Panel, the class AdCS
// and the handler FirstB. Without a colon no object is resolved and on stays null.
bool Line::Call(const Words& w) {
    const std::string& target = w[1];
    Object* on = nullptr;
    std::string designator = target;
    const auto colon = target.rfind(':');
    if (colon != std::string::npos) {
        if (!Resolve(target.substr(0, colon), &on)) return false;
        designator = target.substr(colon + 1);
    }
    // Searched after the colon only, so a dot inside the reference does no harm. The first dot
    // splits; further ones stay in the handler's name.
    const auto dot = designator.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == designator.size()) {
        return Fail("a handler is written Class.Handler or REF:Class.Handler, not " + Quoted(target));
    }
    const std::string className = designator.substr(0, dot);
    const std::string handlerName = designator.substr(dot + 1);
    // Both names are checked against the registered classes before a live owner is sought, so a
    // misspelling is reported as one even when the scene holds no such behaviour.
    const ClassInfo* cls = FindClass(runtime_.Classes(), className);
    if (cls == nullptr) return Fail("no behaviour class " + Quoted(className));
    const HandlerInfo* handler = cls->FindHandler(handlerName);
    if (handler == nullptr) return Fail(className + " has no handler " + Quoted(handlerName));
    Behaviour* behaviour = nullptr;
    if (!FindOwner(className, on, true, &cls, &behaviour)) return false;

    const bool given = w.size() > 2;
    std::int32_t number = 0;
    Label* label = nullptr;
    switch (handler->arg) {
        case ArgKind::None:
            if (given) return Fail(designator + " takes no argument");
            break;
        case ArgKind::Int:
            if (!given) return Fail(designator + " takes a whole number");
            if (!ParseInt32(w[2], &number)) return Fail(designator + " takes a whole number, not " + Quoted(w[2]));
            break;
        case ArgKind::Label:
            if (!given) return Fail(designator + " takes a text");
            // Such a handler takes a Label, so the text travels in one this object keeps; the next
            // call with a text overwrites it.
            argument_.SetText(w[2]);
            label = &argument_;
            break;
    }
    // As a press would: activity first, then the handler.
    runtime_.CurrentScene().NoteActivity();
    handler->call(*behaviour, number, label);
    runtime_.Settle();
    return true;
}

bool Line::Press(const Words& w) {
    Button* button = nullptr;
    if (!ResolvePart(w[1], &Object::GetButton, "button", &button)) return false;
    // A disabled or hidden button does nothing, as under a finger.
    runtime_.Press(button->Owner());
    return true;
}

bool Line::Slide(const Words& w) {
    Slider* slider = nullptr;
    if (!ResolvePart(w[1], &Object::GetSlider, "slider", &slider)) return false;
    float value = 0;
    // Both ends are allowed; 1.5 is refused, not cut back to 1.
    if (!ParseFloat(w[2], &value) || value < 0 || value > 1) {
        return Fail("a slider's value is a number from 0 to 1, not " + Quoted(w[2]));
    }
    runtime_.Slide(slider->Owner(), value);
    return true;
}

// Runs COUNT frames of SECONDS each, one if no count is given: 0.5 and 4 make two seconds in four
// frames. The split matters: a single frame of 61 seconds uses up a 60-second ad cover but leaves
// it showing, as RunCover hides it on the following frame.
bool Line::Tick(const Words& w) {
    float seconds = 0;
    if (!ParseFloat(w[1], &seconds) || seconds < 0) {
        return Fail("SECONDS is a number of seconds, 0 or more, not " + Quoted(w[1]));
    }
    std::int32_t count = 1;
    if (w.size() > 2 && (!ParseInt32(w[2], &count) || count < 1 || count > kMaxFrames)) {
        return Fail("COUNT is a whole number from 1 to " + IntText(kMaxFrames) + ", not " + Quoted(w[2]));
    }
    for (std::int32_t i = 0; i < count; ++i) runtime_.Tick(seconds);
    return true;
}

bool Line::Pick(const Words& w) {
    if (!runtime_.Gallery().Pending()) return Fail("no gallery pick is pending");
    std::optional<std::string> path;
    // The word cancel leaves the path empty, which completes the pick without a file.
    if (w[1] != "cancel") path = w[1];
    runtime_.CompletePick(std::move(path));
    return true;
}

bool Line::Ad(const Words& w) {
    struct Name {
        const char* word;
        std::uint8_t value;
    };
    // Both tables hold their enum values as plain bytes so that one Name type and one search serve
    // them; Deliver gets them cast back.
    static const Name kKinds[] = {{"banner", static_cast<std::uint8_t>(AdKind::Banner)},
                                  {"interstitial", static_cast<std::uint8_t>(AdKind::Interstitial)},
                                  {"reward", static_cast<std::uint8_t>(AdKind::Reward)}};
    static const Name kEvents[] = {{"loaded", static_cast<std::uint8_t>(AdEvent::Loaded)},
                                   {"failed", static_cast<std::uint8_t>(AdEvent::Failed)},
                                   {"opened", static_cast<std::uint8_t>(AdEvent::Opened)},
                                   {"closed", static_cast<std::uint8_t>(AdEvent::Closed)},
                                   {"rewarded", static_cast<std::uint8_t>(AdEvent::Rewarded)}};
    auto find = [](const std::string& word, const auto& names) -> const Name* {
        for (const Name& n : names) {
            if (word == n.word) return &n;
        }
        return nullptr;
    };
    const Name* kind = find(w[1], kKinds);
    if (kind == nullptr) return Fail("KIND is banner, interstitial or reward, not " + Quoted(w[1]));
    const Name* event = find(w[2], kEvents);
    if (event == nullptr) return Fail("EVENT is loaded, failed, opened, closed or rewarded, not " + Quoted(w[2]));
    // The cast gives null both when there is no SDK and when it is of another kind, since only
    // LocalAds can have events delivered by hand.
    auto* ads = dynamic_cast<LocalAds*>(runtime_.Ads());
    if (ads == nullptr) return Fail("this app has no ads SDK to deliver events from");
    // An ad the app does not hold takes no event: nothing happens.
    ads->Deliver(static_cast<AdKind>(kind->value), static_cast<AdEvent>(event->value), w.size() > 3 ? w[3] : "");
    runtime_.Settle();
    return true;
}

bool Line::Reload(const Words&) {
    runtime_.Reload();
    runtime_.Settle();
    return true;
}

bool Line::Restart(const Words&) {
    // The app that ended holds the screen awake no longer; the new one
    // applies its own setting in its start-up calls.
    runtime_.GetScreen().SetKeepAwake(false);
    runtime_.Restart();
    return true;
}

// Writes straight to the store under a key that is not checked, so a misspelt one is saved without
// complaint. Values already copied into memory do not follow: a new round count leaves adq as it
// is until the store is read again.
bool Line::SetPref(const Words& w) {
    const std::string& type = w[1];
    const std::string& key = w[2];
    const std::string& text = w[3];
    PrefStore& store = runtime_.Store();
    if (type == "int") {
        std::int32_t v = 0;
        if (!ParseInt32(text, &v)) return Fail("an int preference takes a whole number, not " + Quoted(text));
        store.SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        if (!ParseFloat(text, &v)) return Fail("a float preference takes a number, not " + Quoted(text));
        store.SetFloat(key, v);
    } else if (type == "string") {
        store.SetString(key, text);
    } else {
        return Fail("a preference is int, float or string, not " + Quoted(type));
    }
    return true;
}

}  // namespace duelboard::automation

namespace duelboard::automation {

// Width is read from w[1] and height from w[2], and both must pass before the size is requested,
// so a bad height does not leave a half-applied resize.
bool Line::Resize(const Words& w) {
    std::int32_t size[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (!ParseInt32(w[static_cast<std::size_t>(i) + 1], &size[i]) || size[i] < 1 || size[i] > kMaxScreenSide) {
            return Fail(std::string(i == 0 ? "W" : "H") + " is a whole number of pixels from 1 to " +
                        IntText(kMaxScreenSide) + ", not " + Quoted(w[static_cast<std::size_t>(i) + 1]));
        }
    }
    if (!runtime_.GetScreen().RequestSize(size[0], size[1])) {
        return Fail("this app's screen cannot be resized from here");
    }
    // As a window that is resized: the layout's shape for the new size
    // applies at once, and the state stays as it is.
    Screen().FitScreen();
    return true;
}

}  // namespace duelboard::automation

// The app in a browser: the page's script loads this program, sizes the
// canvas and then calls in through the functions below; the program calls
// out through page_calls.h. Frames come from the page's animation frames.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "accessibility/access_mirror.h"
#include "accessibility/access_text.h"
#include "accessibility/key_focus.h"
#include "app/app_classes.h"
#include "automation/commands.h"
#include "hosts/common/frame_clock.h"
#include "hosts/common/key_commands.h"
#include "hosts/common/pointer_input.h"
#include "hosts/common/redraw_gate.h"
#include "hosts/common/scene_view.h"
#include "hosts/common/text_field.h"
#include "hosts/web/canvas_renderer.h"
#include "hosts/web/entry_store.h"
#include "hosts/web/page_calls.h"
#include "hosts/web/page_services.h"
#include "platform/deployment.h"
#include "platform/picture_file.h"
#include "platform/runtime.h"
#include "settings/pref_keys.h"
#include "settings/spoken_texts.h"
#include "settings/text_language.h"

namespace duelboard::web {

namespace {

// The layout's compact form, made from Main01.json as the site was built.
constexpr const char* kLayoutPath = "/assets/layout/Main01.layout";
constexpr const char* kDeploymentPath = "/assets/deployment.conf";

struct Page {
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<PageScreen> screen;
    std::unique_ptr<PageAudio> audio;
    PageHaptics haptics;
    PageAnnouncer announcer;
    PageGallery gallery;
    PageSaver saver;
    Random random;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PointerInput> input;
    std::unique_ptr<CanvasRenderer> renderer;
    std::unique_ptr<CommandRunner> commands;
    FrameClock clock{60};
    RedrawGate redraw;
    std::string answer;  // the last text handed to the page
    bool fieldOpen = false;
    std::string fieldText;
    AccessMirror access;
    std::string accessSent;  // the last reading order the page was given
    int accessWidth = 0, accessHeight = 0;
};

Page* page = nullptr;

const char* Answer(std::string text) {
    page->answer = std::move(text);
    return page->answer.c_str();
}

// Shows the page's text field while the name entry is open, hides it once it
// closes. Run after every press, so that the phone's keyboard opens within
// the tap that asked for it, as browsers require.
void SyncTextField() {
    duelboard::Object* field = duelboard::OpenTextField(page->runtime->CurrentScene());
    const duelboard::Label* caption = field != nullptr ? duelboard::CaptionOf(*field) : nullptr;
    const std::string text = caption != nullptr ? caption->Text() : std::string();
    if ((field != nullptr) == page->fieldOpen && text == page->fieldText) return;
    page->fieldOpen = field != nullptr;
    page->fieldText = text;
    TextField(page->fieldOpen ? 1 : 0, text.c_str());
}

// The page's language tag for the chosen interface language, which screen
// readers pick their voice by.
const char* PageLanguage() {
    switch (ColumnFor(Read(page->runtime->Store(), key::Language))) {
        case kTraditionalText: return "zh-Hant";
        case kSimplifiedText: return "zh-Hans";
        case kJapaneseText: return "ja";
        default: return "en";
    }
}

// Hands the page the reading order when it reads differently, or lies
// elsewhere on the canvas; nothing is worked out while the screen stands still.
void SyncAccess() {
    const duelboard::Scene& scene = page->runtime->CurrentScene();
    const int width = page->screen->Width(), height = page->screen->Height();
    const std::string_view pause = SpokenPause(Read(page->runtime->Store(), key::Language));
    if (!page->access.Update(scene, pause) && width == page->accessWidth && height == page->accessHeight) return;
    page->accessWidth = width;
    page->accessHeight = height;
    std::string text = AccessText(page->access, ScreenView(scene, width, height));
    text.insert(0, std::string(PageLanguage()) + "\n");
    if (text == page->accessSent) return;
    page->accessSent = std::move(text);
    AccessTree(static_cast<double>(page->access.Version()), page->accessSent.c_str());
}

// The object of node `index` of the page's list `version`, while it is
// still the list held.
duelboard::Object* AccessObject(double version, int index) {
    if (index < 0 || !(version >= 0)) return nullptr;
    return page->access.ObjectOf(static_cast<std::uint64_t>(version), static_cast<std::size_t>(index));
}

}  // namespace

}  // namespace duelboard::web

using duelboard::web::page;

extern "C" {

// Starts the app on a canvas of `width` x `height` device pixels. 0, or 2
// after the reason went to the page's notice.
EMSCRIPTEN_KEEPALIVE int duelboard_start(int width, int height) {
    using namespace duelboard;
    using namespace duelboard::web;
    if (page != nullptr) return 0;
    auto p = std::make_unique<Page>();
    std::string error;
    std::shared_ptr<const Layout> layout = Layout::LoadCompact(kLayoutPath, &error);
    if (!layout) {
        Notice(("The board cannot be shown: " + error).c_str());
        return 2;
    }
    p->layout = layout;
    p->screen = std::make_unique<PageScreen>(width > 0 ? width : 1, height > 0 ? height : 1);
    p->audio = std::make_unique<PageAudio>(*layout);
    Runtime::Config config;
    config.layout = layout;
    config.classes = AppClasses();
    // One storage for the run; a restart opens it again, and the page says
    // what is wrong with it only once.
    auto storage = std::make_shared<PageStorage>();
    auto said = std::make_shared<bool>(false);
    config.openStore = [storage, said] {
        return OpenEntryStore(storage, [said](const std::string& text) {
            if (*said) return;
            *said = true;
            Notice(text.c_str());
        });
    };
    // The ad network's identifiers, as the other programs read them; the
    // page has no ads SDK, so no ad is asked for.
    if (!LoadDeploymentSettings(kDeploymentPath, &config.settings, &error)) {
        Notice(("The board cannot be shown: " + error).c_str());
        return 2;
    }
    config.screen = p->screen.get();
    config.random = &p->random;
    config.audio = p->audio.get();
    config.gallery = &p->gallery;
    config.pictures = &p->gallery;
    config.haptics = &p->haptics;
    config.announcer = &p->announcer;
    config.saver = &p->saver;
    auto runtime = Runtime::Start(std::move(config), &error);
    if (!runtime) {
        Notice(("The board cannot be shown: " + error).c_str());
        return 2;
    }
    p->runtime = std::move(runtime);
    p->input = std::make_unique<PointerInput>(*p->runtime);
    p->input->SetGeometry(p->screen->Width(), p->screen->Height(), p->screen->Width(), p->screen->Height());
    p->renderer = std::make_unique<CanvasRenderer>(*layout);
    p->commands = std::make_unique<CommandRunner>(*p->runtime);
    page = p.release();
    return 0;
}

// The canvas took a new size (device pixels), at `ratio` device pixels a
// CSS pixel (touch sizes are in CSS pixels).
EMSCRIPTEN_KEEPALIVE void duelboard_resize(int width, int height, double ratio) {
    if (page == nullptr || width <= 0 || height <= 0) return;
    if (!(ratio > 0.1 && ratio < 16)) ratio = 1;
    page->screen->Resize(width, height);
    // The shape for the new size applies now, before the next frame draws.
    page->runtime->CurrentScene().FitScreen();
    page->input->SetGeometry(width, height, static_cast<int>(width / ratio + 0.5),
                             static_cast<int>(height / ratio + 0.5));
    page->redraw.Invalidate();
}

// One animation frame at `now` seconds. Draws when something changed, or
// always when `lost` (the page's picture was lost or a picture arrived).
// Bit 1 while frames should keep coming at full rate (else the page may
// idle), bit 2 when this frame drew.
EMSCRIPTEN_KEEPALIVE int duelboard_frame(double now, int lost, int soundPlaying) {
    if (page == nullptr) return 0;
    page->clock.BeginFrame(now);
    const float elapsed = page->clock.Elapsed(now);
    // A scroll let go of while moving coasts on.
    if (page->input->Coast(elapsed)) page->clock.Changed(now);
    page->runtime->Tick(elapsed);
    if (lost != 0) page->redraw.Invalidate();
    const duelboard::Scene& scene = page->runtime->CurrentScene();
    int drew = 0;
    if (page->redraw.Due(scene)) {
        page->renderer->Draw(scene, page->screen->Width(), page->screen->Height());
        page->redraw.Drawn(scene);
        page->clock.Changed(now);
        drew = 2;
    }
    duelboard::web::SyncAccess();
    return (page->clock.Busy(soundPlaying != 0) ? 1 : 0) | drew;
}

// The page is hidden or left: it may never come back (a phone ends hidden
// tabs without a word), so what the app held back is written now.
EMSCRIPTEN_KEEPALIVE void duelboard_flush() {
    if (page != nullptr) page->runtime->Flush();
}

// A pointer (touch, pen or mouse) at canvas pixels: 0 down, 1 move, 2 up,
// 3 cancelled; `ms` is the event's time, by which a scroll's speed is measured.
EMSCRIPTEN_KEEPALIVE void duelboard_pointer(int phase, int id, float x, float y, double ms) {
    if (page == nullptr) return;
    page->input->SetTime(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms > 0 ? ms : 0) & 0xFFFFFFFFu));
    switch (phase) {
        case 0: page->input->Down(id, x, y); break;
        case 1: page->input->Move(id, x, y); break;
        case 2:
            page->input->Up(id, x, y);
            page->redraw.Invalidate();
            duelboard::web::SyncTextField();
            break;
        default: page->input->CancelAll(); break;
    }
}

// A key of the page's keyboard as a key command (0 digit ... 5 quick amount,
// key_commands.h) with its digit or place; -1 for a key that presses
// nothing. Any key tells the app a keyboard is in use. 1 when a control took it.
EMSCRIPTEN_KEEPALIVE int duelboard_key(int command, int index) {
    using duelboard::KeyCommand;
    if (page == nullptr) return 0;
    page->runtime->KeyPressed();
    page->redraw.Invalidate();
    if (command < static_cast<int>(KeyCommand::Digit) || command > static_cast<int>(KeyCommand::Quick)) return 0;
    // While the name entry is open, its field has the keys.
    if (duelboard::TextFieldOpen(*page->runtime)) return 0;
    return duelboard::RunKeyCommand(*page->runtime, static_cast<KeyCommand>(command), index) ? 1 : 0;
}

// A node of the page's accessibility mirror was activated (a screen
// reader's double tap, a click): its control is pressed as a tap presses
// it, sound and auto-hide included. 1 when it was pressed.
EMSCRIPTEN_KEEPALIVE int duelboard_access_press(double version, int index) {
    if (page == nullptr) return 0;
    duelboard::Object* o = duelboard::web::AccessObject(version, index);
    if (o == nullptr || !page->runtime->Press(o)) return 0;
    page->redraw.Invalidate();
    duelboard::web::SyncTextField();
    duelboard::web::SyncAccess();
    return 1;
}

// A slider of the mirror set to `value` (0 ... 1) from the keyboard or a
// screen reader's gesture.
EMSCRIPTEN_KEEPALIVE int duelboard_access_slide(double version, int index, float value) {
    if (page == nullptr) return 0;
    duelboard::Object* o = duelboard::web::AccessObject(version, index);
    if (o == nullptr || o->GetSlider() == nullptr || !page->runtime->Slide(o, value)) return 0;
    page->redraw.Invalidate();
    return 1;
}

// The page's focus moved onto node `index` (-1: off the mirror); the
// canvas rings that control.
EMSCRIPTEN_KEEPALIVE void duelboard_access_focus(double version, int index) {
    if (page == nullptr) return;
    page->runtime->CurrentScene().SetFocus(duelboard::web::AccessObject(version, index));
}

// Enter (1) or Space (0) on the control in focus: pressed, except that
// Enter stays the damage key while a pad is open. 1 when a control took it.
EMSCRIPTEN_KEEPALIVE int duelboard_focus_key(int enter) {
    using duelboard::KeyCommand;
    if (page == nullptr) return 0;
    page->runtime->KeyPressed();
    page->redraw.Invalidate();
    if (duelboard::PressFocus(*page->runtime, enter != 0)) {
        duelboard::web::SyncTextField();
        return 1;
    }
    return enter != 0 && duelboard::RunKeyCommand(*page->runtime, KeyCommand::Damage) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void duelboard_wheel(float x, float y, float notches) {
    if (page != nullptr) page->input->Wheel(x, y, notches);
}

// One line of the automation protocol, for tests: "ok " and the answer (or
// nothing for an action), or "error " and the reason.
EMSCRIPTEN_KEEPALIVE const char* duelboard_command(const char* line) {
    if (page == nullptr) return "error the app has not started";
    std::ostringstream out;
    std::string error;
    if (!page->commands->RunLine(line != nullptr ? line : "", out, &error)) {
        return duelboard::web::Answer("error " + error);
    }
    page->runtime->Settle();
    duelboard::web::SyncTextField();
    duelboard::web::SyncAccess();
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return duelboard::web::Answer("ok " + text);
}

// The canvas pixel (x y, y downward) at the scene position `x y` that the
// protocol's `pos` answers, for tests that tap where a control is.
EMSCRIPTEN_KEEPALIVE const char* duelboard_pixel_of(float x, float y) {
    if (page == nullptr) return "";
    const duelboard::ScreenView view(page->runtime->CurrentScene(), page->screen->Width(), page->screen->Height());
    const duelboard::Vec2 p = view.ToPixels({x, y});
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y));
    return duelboard::web::Answer(text);
}

// The largest file the page reads for a picture; larger ones are refused
// unread, as in the window program.
EMSCRIPTEN_KEEPALIVE double duelboard_max_picture_bytes() {
    return static_cast<double>(duelboard::kMaxPictureFileBytes);
}

// Empty when a picked or kept file may be decoded; otherwise the reason to show.
// The checks and limits are the window program's: a PNG or JPEG whose header
// gives a size within the limits and whose whole structure is there.
// Kept pictures are checked as they are read back at start, before the app
// has started, so the answer does not depend on it.
EMSCRIPTEN_KEEPALIVE const char* duelboard_check_picture(const unsigned char* bytes, int count) {
    using namespace duelboard;
    const std::string_view file(reinterpret_cast<const char*>(bytes), count > 0 ? static_cast<std::size_t>(count) : 0);
    PictureHeader header;
    if (!ReadPictureHeader(file, &header)) return "The file is not a PNG or JPEG picture.";
    // The browser decodes a picture whole before it scales it down.
    if (!WithinPictureLimits(header, PictureDecoding::Whole)) return "The picture has too many pixels to show.";
    if (!PictureLooksComplete(file, header.format)) return "The picture is damaged or cut short.";
    return "";
}

// The file chooser's answer: the kept name, or `has` 0 when cancelled or
// refused.
EMSCRIPTEN_KEEPALIVE void duelboard_picked(const char* path, int has) {
    if (page == nullptr) return;
    if (has != 0 && path != nullptr)
        page->runtime->CompletePick(std::string(path));
    else
        page->runtime->CompletePick(std::nullopt);
    page->redraw.Invalidate();
}

// The page's text field holds `text`: the whole name as typed so far. The
// entry may refuse it (a control character, too long); the field then
// shows what the entry kept.
EMSCRIPTEN_KEEPALIVE void duelboard_text(const char* text) {
    using namespace duelboard;
    if (page == nullptr || text == nullptr) return;
    if (Object* field = OpenTextField(page->runtime->CurrentScene())) {
        SetFieldText(*page->runtime, *field, text);
        page->fieldText.clear();  // the page hears what the entry kept
        web::SyncTextField();
        page->redraw.Invalidate();
    }
}

// A key of the page's text field: 0 Enter, 2 Escape.
EMSCRIPTEN_KEEPALIVE void duelboard_text_key(int key) {
    using namespace duelboard;
    if (page == nullptr) return;
    PressFieldKey(*page->runtime, key == 0 ? FieldKey::Confirm : FieldKey::Cancel);
    web::SyncTextField();
    page->redraw.Invalidate();
}

}  // extern "C"

int main() { return 0; }

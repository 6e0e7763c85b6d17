/*
 * Carries the C++ host's requests into the page's script. Each EM_JS block defines a C function
 * with a JavaScript body, and the plain functions in the namespace below pass their arguments on
 * to it. Strings cross as addresses in the program's memory and are decoded into JavaScript
 * strings during the call, so the caller's buffer need not outlive it. Yes-or-no values cross as
 * ints, turned into booleans or back at the border.
 */
#include "hosts/web/page_calls.h"

#include <emscripten.h>

// The page's script sets up globalThis.duelboardPage before the program starts.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, db_canvas_begin, (int width, int height, int x, int y, int w, int h, int covered),
      { duelboardPage.canvas.begin(width, height, x, y, w, h, covered !== 0); });
EM_JS(void, db_canvas_clip, (int x, int y, int w, int h), { duelboardPage.canvas.clip(x, y, w, h); });
// HEAPF32 is indexed in four-byte floats while v is a byte address, hence the shift: address 4096
// gives elements 1024 to 1038. The fifteen floats are 6 for the map, 2 + 2 for the corners, 4 for
// the colour and 1 for the radius. The subarray is a view of the caller's array, not a copy, so
// its values hold only during the call.
EM_JS(void, db_canvas_shape, (int shape, const float* v),
      { duelboardPage.canvas.shape(shape, HEAPF32.subarray(v >> 2, (v >> 2) + 15)); });
// Nineteen floats: the fourteen a shape has before its radius, then 2 for the offset, 2 for the
// tiling and 1 for the proportions.
EM_JS(void, db_canvas_picture, (const char* path, const float* v),
      { duelboardPage.canvas.picture(UTF8ToString(path), HEAPF32.subarray(v >> 2, (v >> 2) + 19)); });
// Sixteen floats: the same fourteen without a radius, then the size and the alignment.
EM_JS(void, db_canvas_label, (const char* family, int bold, const char* text, const float* v), {
    duelboardPage.canvas.label(UTF8ToString(family), bold, UTF8ToString(text), HEAPF32.subarray(v >> 2, (v >> 2) + 16));
});
EM_JS(void, db_audio_clip, (const char* name, const char* path),
      { duelboardPage.audio.clip(UTF8ToString(name), UTF8ToString(path)); });
EM_JS(void, db_audio_play, (const char* name), { duelboardPage.audio.play(UTF8ToString(name)); });
EM_JS(void, db_wake_lock, (int on), { duelboardPage.wake.set(on !== 0); });
EM_JS(void, db_vibrate, (int ms), { duelboardPage.haptics.vibrate(ms); });
EM_JS(int, db_storage_available, (), { return duelboardPage.storage.available() ? 1 : 0; });
// A missing entry becomes a null pointer, while a stored empty string still gets a one-byte block,
// so the two stay distinct. The size is counted in UTF-8 bytes plus the terminator, not in
// JavaScript characters: "é" needs 3. The block comes from the program's own malloc, which is why
// PageStorage::Get can release it with std::free.
EM_JS(char*, db_storage_get, (const char* name), {
    const v = duelboardPage.storage.get(UTF8ToString(name));
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// Both strings end at their first NUL, so PageStorage::Set refuses such values beforehand.
EM_JS(int, db_storage_set, (const char* name, const char* value),
      { return duelboardPage.storage.set(UTF8ToString(name), UTF8ToString(value)) ? 1 : 0; });
EM_JS(void, db_notice, (const char* text), { duelboardPage.notice(UTF8ToString(text)); });
EM_JS(void, db_gallery_pick, (int maxSize), { duelboardPage.gallery.pick(maxSize); });
EM_JS(int, db_gallery_load, (const char* path, int maxSize),
      { return duelboardPage.gallery.load(UTF8ToString(path), maxSize) ? 1 : 0; });
EM_JS(int, db_save_file, (const char* name, const char* mime, const char* content), {
    return duelboardPage.files.save(UTF8ToString(name), UTF8ToString(mime), UTF8ToString(content)) ? 1 : 0;
});
EM_JS(void, db_text_field, (int open, const char* text),
      { duelboardPage.textField.set(open !== 0, UTF8ToString(text)); });
// A double arrives as an ordinary JavaScript number, exact for whole numbers up to 2^53.
EM_JS(void, db_access_tree, (double version, const char* text),
      { duelboardPage.access.tree(version, UTF8ToString(text)); });
EM_JS(void, db_announce, (const char* text), { duelboardPage.access.announce(UTF8ToString(text)); });
// clang-format on

namespace duelboard::web {

void CanvasBegin(int width, int height, int x, int y, int w, int h, bool covered) {
    db_canvas_begin(width, height, x, y, w, h, covered ? 1 : 0);
}
void CanvasClip(int x, int y, int w, int h) { db_canvas_clip(x, y, w, h); }
void CanvasShape(int shape, const float* v) { db_canvas_shape(shape, v); }
void CanvasPicture(const char* path, const float* v) { db_canvas_picture(path, v); }
void CanvasLabel(const char* family, int bold, const char* text, const float* v) {
    db_canvas_label(family, bold, text, v);
}
void AudioClip(const char* name, const char* path) { db_audio_clip(name, path); }
void AudioPlay(const char* name) { db_audio_play(name); }
void WakeLock(int on) { db_wake_lock(on); }
void Vibrate(int ms) { db_vibrate(ms); }
int StorageAvailable() { return db_storage_available(); }
char* StorageGet(const char* name) { return db_storage_get(name); }
int StorageSet(const char* name, const char* value) { return db_storage_set(name, value); }
void Notice(const char* text) { db_notice(text); }
void GalleryPick(int maxSize) { db_gallery_pick(maxSize); }
int GalleryLoad(const char* path, int maxSize) { return db_gallery_load(path, maxSize); }
int SaveFile(const char* name, const char* mimeType, const char* content) {
    return db_save_file(name, mimeType, content);
}
void TextField(int open, const char* text) { db_text_field(open, text); }
void AccessTree(double version, const char* text) { db_access_tree(version, text); }
void Announce(const char* text) { db_announce(text); }

}  // namespace duelboard::web

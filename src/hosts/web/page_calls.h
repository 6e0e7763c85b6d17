#pragma once
// The page's side of the web host: what the C++ code asks of the browser
// (drawing on the canvas, sound, the wake lock, storage, the file chooser).
// Each is a few lines of the page's script, defined in page_calls.cpp; the
// numbers travel in small float arrays to keep the calls few and short.
namespace duelboard::web {

// A frame: the whole canvas `width` x `height` in the backdrop colour (unless
// `covered`: what the frame draws first hides every pixel), then drawing
// clipped to the layout's area.
void CanvasBegin(int width, int height, int x, int y, int w, int h, bool covered);
// Clips what follows to a rectangle of pixels.
void CanvasClip(int x, int y, int w, int h);
// v: the object-to-pixels map (a b c d tx ty), lo x y, hi x y, colour r g b a,
// then the shape's radius.
void CanvasShape(int shape, const float* v);
// v: as a shape, then the texture offset x y, tiling x y and 1 when the
// picture keeps its proportions (the largest such rectangle inside).
void CanvasPicture(const char* path, const float* v);
// v: as a shape, then the largest size (pixels of the object's frame) and
// the alignment 0 ... 8.
void CanvasLabel(const char* family, int bold, const char* text, const float* v);

void AudioClip(const char* name, const char* path);
void AudioPlay(const char* name);

void WakeLock(int on);
// A buzz of `ms` milliseconds where the browser offers vibration.
void Vibrate(int ms);

int StorageAvailable();
// A copy on the heap the caller frees, or null when there is no entry.
char* StorageGet(const char* name);
int StorageSet(const char* name, const char* value);

// A sentence shown once on the page.
void Notice(const char* text);

void GalleryPick(int maxSize);
// Whether a picture kept under `path` exists; its decoding starts.
int GalleryLoad(const char* path, int maxSize);

// Offers a file the app made: the share sheet where the browser has one for
// files, else a download. 1 once it is handed over.
int SaveFile(const char* name, const char* mimeType, const char* content);
// The page's text field for the name entry: shown with `text` while the
// entry is open (`open` 1), hidden otherwise.
void TextField(int open, const char* text);
// The screen's reading order for the page's accessibility mirror (list
// `version`): the page's language tag on the first line, then the nodes
// as access_text.h writes them.
void AccessTree(double version, const char* text);
// A sentence for screen readers, through the page's one polite live region.
void Announce(const char* text);

}  // namespace duelboard::web

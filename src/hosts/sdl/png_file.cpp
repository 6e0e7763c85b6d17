/*
 * Passes pixels between PNG data and SDL surfaces through libpng's simplified calls, keeping no
 * state between calls. Decoding reads the header, picks the pixel layout from it, then lets libpng
 * fill a new surface; writing hands a surface's rows over directly. `why` is written only on
 * failure and must not be null.
 */
#include "hosts/sdl/png_file.h"

#include <png.h>

#include <cstring>

namespace duelboard::sdl {

namespace {

// libpng's simplified calls report errors in the image, never by a jump
// through our frames.
std::string Message(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("not a PNG file");
}

}  // namespace

SurfaceHandle DecodePng(std::string_view bytes, std::string* why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses an image whose version is not set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        *why = Message(image);
        return nullptr;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Must agree with the surface's format below, or the rows would not fit its pixels.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The header's sides are within libpng's own limits (a million each),
    // so a surface of them is the only allocation that can fail.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                         static_cast<int>(image.height), alpha ? 32 : 24,
                                                         alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    if (!surface) {
        *why = SDL_GetError();
        // The header read left libpng state that only a finished read would have released.
        png_image_free(&image);
        return nullptr;
    }
    // The pitch matters because SDL pads rows: three RGB24 pixels take 9 bytes but a 12-byte row.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        *why = Message(image);
        png_image_free(&image);
        return nullptr;
    }
    return surface;
}

bool WritePng(const SDL_Surface& surface, const std::string& path, std::string* why) {
    const Uint32 format = surface.format->format;
    // Only these two match the byte order libpng is told below.
    if (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32) {
        *why = "the picture is neither RGB24 nor RGBA32";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.w);
    image.height = static_cast<png_uint_32>(surface.h);
    image.format = format == SDL_PIXELFORMAT_RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, surface.pixels, surface.pitch, nullptr) == 0) {
        *why = Message(image);
        return false;
    }
    return true;
}

}  // namespace duelboard::sdl

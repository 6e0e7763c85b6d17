#include "hosts/sdl/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace duelboard::sdl {

namespace {

// libjpeg reports errors by calling error_exit, which by default ends the
// program; here it jumps back to the decode, which gives up on the picture.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void Fail(j_common_ptr info) {
    auto* failure = reinterpret_cast<Failure*>(info->err);
    std::longjmp(failure->back, 1);
}

// Warnings about damaged data (a picture cut short in its scan) would go to
// standard error once per picture; what decodes is shown.
void Quiet(j_common_ptr) {}

// The decode proper. No C++ object lives across the setjmp: a jump back
// skips destructors, so what must be freed is kept in `out` and `cinfo`.
bool Decode(jpeg_decompress_struct* cinfo, Failure* failure, std::string_view bytes, int reduction, SDL_Surface** out,
            JSAMPLE** inks) {
    if (setjmp(failure->back) != 0) return false;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxJpegWorkBytes;
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo->scale_num = 1;
    cinfo->scale_denom = static_cast<unsigned>(reduction);
    cinfo->dct_method = JDCT_ISLOW;
    jpeg_start_decompress(cinfo);
    const auto w = static_cast<int>(cinfo->output_width), h = static_cast<int>(cinfo->output_height);
    // BGRA in memory is ARGB8888 on a little-endian machine; the surface
    // names the byte order, so the result is right on any machine.
    *out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_BGRA32);
    if (*out == nullptr) return false;
    if (cmyk) {
        *inks = static_cast<JSAMPLE*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, static_cast<size_t>(w) * 4));
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        auto* row =
            static_cast<JSAMPLE*>((*out)->pixels) + static_cast<std::ptrdiff_t>(cinfo->output_scanline) * (*out)->pitch;
        JSAMPROW rows[1] = {cmyk ? *inks : row};
        if (jpeg_read_scanlines(cinfo, rows, 1) != 1) return false;
        if (cmyk) {
            // Adobe's CMYK JPEGs store the inks inverted, as libjpeg gives them.
            for (std::ptrdiff_t x = 0; x < w; ++x) {
                const JSAMPLE* ink = *inks + 4 * x;
                JSAMPLE* px = row + 4 * x;
                const unsigned k = ink[3];
                px[0] = static_cast<JSAMPLE>(ink[2] * k / 255);
                px[1] = static_cast<JSAMPLE>(ink[1] * k / 255);
                px[2] = static_cast<JSAMPLE>(ink[0] * k / 255);
                px[3] = 0xFF;
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

SurfaceHandle DecodeJpeg(std::string_view bytes, int reduction) {
    if (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8) return nullptr;
    jpeg_decompress_struct cinfo{};
    Failure failure{};
    cinfo.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Fail;
    failure.manager.output_message = Quiet;
    SDL_Surface* out = nullptr;
    JSAMPLE* inks = nullptr;
    const bool ok = Decode(&cinfo, &failure, bytes, reduction, &out, &inks);
    jpeg_destroy_decompress(&cinfo);
    SurfaceHandle picture(out);
    if (!ok) return nullptr;
    if (picture && picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return picture;
}

}  // namespace duelboard::sdl

#pragma once
// Picture files for the gallery tests: PNG and JPEG files with the structure
// of real ones (headers, chunks, markers) but no real pixel data, which is
// all a loader checks before it decodes; and a scratch folder to put them in.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace duelboard::testing {

inline std::string Big32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
inline std::string Big16(std::uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

inline std::string PngChunk(const std::string& type, const std::string& data) {
    return Big32(static_cast<std::uint32_t>(data.size())) + type + data + Big32(0);
}

// A PNG claiming `width` x `height`.
inline std::string PngBytes(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR", Big32(width) + Big32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           PngChunk("IDAT", std::string(40, 'x')) + PngChunk("IEND", "");
}

// A baseline JPEG claiming `width` x `height`, with an APP0 segment before
// its frame header.
inline std::string JpegBytes(std::uint32_t width, std::uint32_t height) {
    return std::string("\xFF\xD8", 2) + "\xFF\xE0" + Big16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) +
           "\xFF\xC0" + Big16(17) + "\x08" + Big16(height) + Big16(width) + "\x03" +
           std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9) + "\xFF\xDA" + Big16(12) +
           std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 10) + std::string(60, '\x55') + "\xFF\xD9";
}

// An EXIF segment (APP1) whose first directory holds the orientation tag,
// in either byte order.
inline std::string ExifSegment(std::uint16_t orientation, bool littleEndian) {
    auto u16 = [&](std::uint32_t v) {
        return littleEndian ? std::string{static_cast<char>(v), static_cast<char>(v >> 8)} : Big16(v);
    };
    auto u32 = [&](std::uint32_t v) { return littleEndian ? u16(v & 0xffff) + u16(v >> 16) : Big32(v); };
    const std::string tiff = std::string(littleEndian ? "II" : "MM") + u16(42) + u32(8) + u16(2) + u16(0x010f) +
                             u16(2) + u32(4) + "Cam" + std::string(1, '\0') +  // Make, ASCII
                             u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    return std::string("\xFF\xE1", 2) + Big16(static_cast<std::uint32_t>(body.size() + 2)) + body;
}

// A JPEG's bytes with `segment` put right after its SOI marker.
inline std::string WithSegment(const std::string& jpeg, const std::string& segment) {
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// A TempDir that writes the files a test needs.
class ScratchDir : public TempDir {
public:
    const std::string& Path() const { return path(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = File(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // A file of `bytes` that takes no room on the disk.
    std::string Sparse(const std::string& name, std::uint64_t bytes) const {
        const std::string file = Write(name, PngBytes(640, 480));
        if (::truncate(file.c_str(), static_cast<off_t>(bytes)) != 0) std::perror("truncate");
        return file;
    }
};

}  // namespace duelboard::testing

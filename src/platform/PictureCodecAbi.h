#pragma once

#include <cstddef>

// The entry point of the picture codec module. The module holds the imaging
// library, which brings dozens of shared libraries with start-up work of
// their own, so it is loaded with the first picture instead of with the
// program. The interface is plain C: the module and the program may be
// built with different flags.
extern "C" {

// Where the codec puts the pixels: called once with the picture's size, it
// returns height rows of width * 4 bytes (8-bit RGBA, no padding), or null
// to give up.
struct VntPictureSink {
    void* context;
    unsigned char* (*allocate)(void* context, unsigned long width, unsigned long height);
};

// Decodes bytes as the named format only ("BMP", "GIF", "JPEG", "TIFF",
// "PCX", "TGA"; anything else is refused). Returns 1 when every pixel was
// written through the sink, 0 for damaged, foreign or oversized pictures.
using VntDecodePicture = int (*)(const char* bytes, std::size_t size, const char* format,
                                 VntPictureSink* sink);
}

namespace vnt {

inline constexpr const char* PictureCodecFileName = "vnt_picture_codec.so";
inline constexpr const char* PictureCodecEntryName = "vnt_decode_picture";

} // namespace vnt

#pragma once

#include <Magick++.h>

#include <filesystem>
#include <string>

#include "platform/qt/PictureDecoder.h"

namespace vnt::test {

// A picture file of one colour written by the imaging library itself, in
// the format it is named by ("GIF", "BMP", ...).
inline void WritePicture(const std::filesystem::path& path, const char* format, int width, int height,
                         const char* colour) {
    (void)DecodePicture("init"); // the decoder initialises the library once
    Magick::Image image(Magick::Geometry(width, height), Magick::Color(colour));
    image.magick(format);
    image.depth(8);
    std::filesystem::create_directories(path.parent_path());
    image.write(path.string());
}

} // namespace vnt::test

#pragma once

#include <QImage>

#include <filesystem>
#include <string_view>

namespace vnt {

// Decodes the picture formats the service sends (BMP, GIF, JPEG, TIFF, PCX,
// TGA) into a QImage with 8 bits per channel. The format is chosen from the
// bytes themselves and only these decoders are ever run, so an item cannot
// steer the library to another of its readers. A null image means the bytes
// are no picture of these kinds (or one too large to show), or that the
// codec module, loaded with the first picture, is missing.
QImage DecodePicture(std::string_view bytes);
QImage LoadPictureFile(const std::filesystem::path& path);

// The decoder's name for the bytes ("BMP", "GIF", "JPEG", "TIFF", "PCX",
// "TGA"), or null when they carry none of these formats' headers. TGA has no
// signature: its header must be consistent.
const char* PictureFormatOf(std::string_view bytes);

} // namespace vnt

/*
 * Looks up a file format by its numeric code or by its extension in one constant table. Both
 * lookups scan the rows in order, return a copy of the first match and give none otherwise, so the
 * caller decides how to report an unknown format.
 */
#include "viewers/FileFormats.h"

#include <array>

#include "platform/ProfileText.h"

namespace vnt {
namespace {

using V = InternalViewer;

// GIF, TGA and DIB name the same setting, "Gif", so one Viewers entry decides for all three.
constexpr std::array<FileFormat, 18> Formats{{
    {7, "GIF", "Gif", V::Picture},
    {8, "TIF", "Tiff", V::Picture},
    {9, "DP", "DP", V::None},
    {10, "TXT", "Text", V::Text},
    {11, "", "RTF", V::None},
    {12, "HTM", "HTML", V::None},
    {13, "MSG", nullptr, V::ForumMessage},
    {14, "MAI", nullptr, V::MailMessage},
    {15, "FIF", "Fractal", V::Silent},
    {16, "", "MCI", V::None},
    {17, "PDF", "PDF", V::None},
    {18, "TGA", "Gif", V::Picture},
    {19, "BMP", "BMP", V::Picture},
    {20, "DIB", "Gif", V::Picture},
    {21, "PCX", "PCX", V::Picture},
    {22, "JPG", "JPEG", V::Picture},
    {23, "HLP", "HLP", V::None},
    {24, "AVI", "AVI", V::None},
}};

} // namespace

std::optional<FileFormat> FormatOfCode(int code) {
    for (const FileFormat& format : Formats)
        if (format.code == code)
            return format;
    return std::nullopt;
}

std::optional<FileFormat> FormatOfExtension(std::string_view extension) {
    if (extension.empty())
        return std::nullopt;
    // Both sides are lowered, so "Jpg" finds the JPG row, code 22.
    const std::string lowered = LowerAscii(extension);
    for (const FileFormat& format : Formats)
        if (!format.extension.empty() && LowerAscii(format.extension) == lowered)
            return format;
    return std::nullopt;
}

} // namespace vnt

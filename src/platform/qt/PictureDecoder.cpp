#include "PictureDecoder.h"

#include <Magick++.h>

#include <cstring>
#include <mutex>

#include "platform/FileBytes.h"

namespace vnt {
namespace {

// Pictures of a form are a few hundred pixels a side; this bound keeps a
// hostile header from asking for gigabytes.
constexpr unsigned long MaxSide = 8192;
constexpr unsigned long MaxPixels = 4096ul * 4096ul;

// Magick::InitializeMagick without the library's own handlers for SIGSEGV
// and friends, which would take crashes away from the sanitizers and core
// dumps of the whole program.
void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
    });
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

} // namespace

const char* PictureFormatOf(std::string_view bytes) {
    if (StartsWith(bytes, "BM"))
        return "BMP";
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
        return "GIF";
    if (StartsWith(bytes, "\xFF\xD8\xFF"))
        return "JPEG";
    if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)))
        return "TIFF";
    // ZSoft's manufacturer byte, then a version of 0 to 5.
    if (bytes.size() >= 128 && bytes[0] == '\x0A' && static_cast<unsigned char>(bytes[1]) <= 5)
        return "PCX";
    return "TGA";
}

QImage DecodePicture(std::string_view bytes) {
    if (bytes.empty())
        return {};
    InitializeOnce();
    try {
        const Magick::Blob blob(bytes.data(), bytes.size());
        Magick::Image image;
        image.quiet(true);
        // The explicit format keeps the library off its signature guessing.
        image.magick(PictureFormatOf(bytes));
        image.ping(blob);
        const unsigned long width = image.columns();
        const unsigned long height = image.rows();
        if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || width * height > MaxPixels)
            return {};

        image.read(blob);
        if (image.columns() != width || image.rows() != height)
            return {};
        image.depth(8);
        Magick::Blob pixels;
        image.magick("RGBA");
        image.write(&pixels);
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        if (pixels.length() < rowBytes * height)
            return {};

        QImage result(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
        if (result.isNull())
            return {};
        const auto* source = static_cast<const unsigned char*>(pixels.data());
        for (unsigned long y = 0; y < height; ++y)
            std::memcpy(result.scanLine(static_cast<int>(y)), source + y * rowBytes, rowBytes);
        return result;
    } catch (const std::exception&) {
        // Magick++ reports a damaged or foreign file by throwing.
        return {};
    }
}

QImage LoadPictureFile(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return {};
    return DecodePicture(*bytes);
}

} // namespace vnt

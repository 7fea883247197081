// The picture codec module: the only code that links the imaging library.
#include <Magick++.h>

#include <cstring>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "platform/PictureCodecAbi.h"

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

// The caller chose the format from the bytes' header; any other reader of
// the library (some run external programs) stays out of reach even so.
bool IsKnownFormat(const char* format) {
    static constexpr std::string_view Known[] = {"BMP", "GIF", "JPEG", "TIFF", "PCX", "TGA"};
    for (std::string_view known : Known)
        if (format != nullptr && known == format)
            return true;
    return false;
}

bool Decode(const char* bytes, std::size_t size, const char* format, VntPictureSink& sink) {
    const Magick::Blob blob(bytes, size);
    Magick::Image image;
    image.quiet(true);
    image.magick(format);
    image.ping(blob);
    if (image.magick() != format)
        return false;
    const unsigned long width = image.columns();
    const unsigned long height = image.rows();
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || width * height > MaxPixels)
        return false;

    image.read(blob);
    if (image.columns() != width || image.rows() != height)
        return false;
    image.depth(8);
    Magick::Blob pixels;
    image.magick("RGBA");
    image.write(&pixels);
    const std::size_t pictureBytes = static_cast<std::size_t>(width) * 4 * height;
    if (pixels.length() < pictureBytes)
        return false;
    unsigned char* target = sink.allocate(sink.context, width, height);
    if (target == nullptr)
        return false;
    std::memcpy(target, pixels.data(), pictureBytes);
    return true;
}

} // namespace

extern "C" [[gnu::visibility("default")]] int vnt_decode_picture(const char* bytes, std::size_t size,
                                                                 const char* format, VntPictureSink* sink) {
    if (bytes == nullptr || size == 0 || sink == nullptr || !IsKnownFormat(format))
        return 0;
    InitializeOnce();
    try {
        return Decode(bytes, size, format, *sink) ? 1 : 0;
    } catch (const std::exception&) {
        // Magick++ reports a damaged or foreign file by throwing.
        return 0;
    }
}

static_assert(std::is_same_v<decltype(&vnt_decode_picture), VntDecodePicture>);

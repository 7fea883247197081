#include "platform/qt/PictureDecoder.h"

#include <cstring>

#include "platform/FileBytes.h"
#include "platform/PictureCodecLoader.h"

namespace vnt {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

unsigned char Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// ZSoft's header: manufacturer 10, a known version, run-length encoding and a
// plane depth the format defines.
bool LooksLikePcx(std::string_view bytes) {
    if (bytes.size() < 128 || Byte(bytes, 0) != 0x0A || Byte(bytes, 2) != 1)
        return false;
    const unsigned version = Byte(bytes, 1);
    const unsigned bitsPerPixel = Byte(bytes, 3);
    return (version == 0 || (version >= 2 && version <= 5)) &&
           (bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8);
}

// TGA has no signature, so its 18-byte header must make sense on its own:
// the colour-map flag, a defined image type, a pixel depth the format knows
// and a non-empty size. Text-like formats (whose readers would start helper
// programs) can never pass: their second byte is never 0 or 1.
bool LooksLikeTga(std::string_view bytes) {
    if (bytes.size() < 18)
        return false;
    const unsigned colourMapType = Byte(bytes, 1);
    const unsigned imageType = Byte(bytes, 2);
    const unsigned depth = Byte(bytes, 16);
    const unsigned width = Byte(bytes, 12) | Byte(bytes, 13) << 8;
    const unsigned height = Byte(bytes, 14) | Byte(bytes, 15) << 8;
    const bool mapped = imageType == 1 || imageType == 9;
    const bool knownType = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return colourMapType <= 1 && knownType && (!mapped || colourMapType == 1) && knownDepth && width > 0 &&
           height > 0;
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
    if (LooksLikePcx(bytes))
        return "PCX";
    if (LooksLikeTga(bytes))
        return "TGA";
    return nullptr;
}

QImage DecodePicture(std::string_view bytes) {
    // Only bytes that carry one of our formats' signatures reach the codec:
    // given anything else the imaging library guesses the format from the
    // content, and some of its readers run external programs. Nor is the
    // codec loaded for them.
    const char* format = PictureFormatOf(bytes);
    if (format == nullptr)
        return {};
    const VntDecodePicture decode = PictureCodec();
    if (decode == nullptr)
        return {};
    QImage result;
    VntPictureSink sink{
        &result, [](void* context, unsigned long width, unsigned long height) -> unsigned char* {
            auto& image = *static_cast<QImage*>(context);
            image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
            // The codec writes rows without padding, which 32-bit rows never have.
            if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(width) * 4)
                return nullptr;
            return image.bits();
        }};
    if (decode(bytes.data(), bytes.size(), format, &sink) != 1)
        return {};
    return result;
}

QImage LoadPictureFile(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return {};
    return DecodePicture(*bytes);
}

} // namespace vnt

/*
 * Tests the decoder that turns picture bytes into a QImage, from both sides: six formats that must
 * decode, and inputs that must give a null image. The good samples are encoded in memory by the
 * imaging library, so expected size and colours are known exactly. The bad ones include damaged
 * files and text formats that must be turned away by their header.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "PictureFiles.h"
#include "platform/Resources.h"
#include "platform/qt/PictureDecoder.h"

namespace vnt::test {
namespace {

// A 7x5 picture, red with a blue top-left pixel, encoded by the library itself.
std::string Encode(const char* format) {
    // Done here and not in a test body, because Encode also runs while googletest builds the
    // parameter list of the reject cases, before the first test starts.
    InitializeImagingLibrary();
    Magick::Image image(Magick::Geometry(7, 5), Magick::Color("red"));
    image.pixelColor(0, 0, Magick::Color("blue"));
    image.magick(format);
    image.depth(8);
    Magick::Blob blob;
    image.write(&blob);
    // The length is passed explicitly, since encoded pictures contain zero bytes that would cut a
    // plain C string short.
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

struct FormatCase {
    const char* format;
};

class PictureFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormatTest, DecodesToEightBitRgba) {
    const std::string bytes = Encode(GetParam().format);
    EXPECT_STREQ(PictureFormatOf(bytes), GetParam().format);
    const QImage image = DecodePicture(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(7, 5));
    EXPECT_EQ(image.format(), QImage::Format_RGBA8888);
    // JPEG compresses in blocks of at least 8 x 8 pixels, so in a 7 x 5 picture the blue corner
    // tints its neighbours. Only a pixel far from it is checked, with wide margins; the other
    // formats must match exactly.
    const bool lossy = std::string(GetParam().format) == "JPEG";
    const QColor corner = image.pixelColor(0, 0);
    const QColor inside = image.pixelColor(5, 3);
    if (lossy) {
        EXPECT_GT(inside.red(), 200);
        EXPECT_LT(inside.blue(), 60);
    } else {
        EXPECT_EQ(corner, QColor(0, 0, 255));
        EXPECT_EQ(inside, QColor(255, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFormatTest,
                         ::testing::Values(FormatCase{"BMP"}, FormatCase{"GIF"}, FormatCase{"JPEG"},
                                           FormatCase{"TIFF"}, FormatCase{"PCX"}, FormatCase{"TGA"}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST(PictureDecoderTest, InstalledPlaceholderDecodes) {
    const QImage image = LoadPictureFile(DataDirectory() / "client" / "ITEMS" / "SCARICA.GIF");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
}

struct BadCase {
    const char* name;
    // A std::string, because the bitmap header below is mostly zero bytes.
    std::string bytes;
};

class PictureRejectTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PictureRejectTest, GivesANullImage) {
    EXPECT_TRUE(DecodePicture(GetParam().bytes).isNull());
}

// A BMP header announcing 60000 x 60000 pixels with no pixels behind it.
std::string HugeBitmapHeader() {
    // 54 bytes are the 14-byte file header plus the 40-byte info header; offset 10 says where the
    // pixels start and offset 14 gives the info header's size. Width and height sit at 18 and 22,
    // planes at 26, bits per pixel at 28. At 24 bits, 60000 x 60000 pixels would need about 10.8
    // GB, so the decoder has to refuse before allocating.
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[10] = 54;
    bytes[14] = 40;
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        // BMP numbers are little-endian: 60000 is 0xEA60 and is stored as 60 EA 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    put32(18, 60000);
    put32(22, 60000);
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

// The GIF cut to 20 bytes keeps its signature, so it has to fail in decoding and not for want of a
// known header.
INSTANTIATE_TEST_SUITE_P(
    Rows, PictureRejectTest,
    ::testing::Values(
        BadCase{"empty", ""}, BadCase{"text", "In scaricamento..."},
        BadCase{"truncated_gif", Encode("GIF").substr(0, 20)},
        BadCase{"svg_is_not_run", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"},
        BadCase{"huge_bitmap", HugeBitmapHeader()},
        // Formats whose readers would start helper programs.
        BadCase{"postscript_is_not_run", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n"},
        BadCase{"pdf_is_not_run", "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n"},
        BadCase{"plotter_text_is_not_run", "IN;SP1;PU0,0;PD100,100;"},
        BadCase{"metafile_is_not_run", "BEGMF 'x'; ENDMF;"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown header gives a null pointer, not an empty name, so callers must test the result
// before using it as a string.
TEST(PictureDecoderTest, BytesWithoutAKnownHeaderHaveNoFormat) {
    for (const char* bytes :
         {"", "%!PS-Adobe-3.0", "<svg/>", "IN;SP1;", "just text, long enough to be a header"})
        EXPECT_EQ(PictureFormatOf(bytes), nullptr) << bytes;
}

TEST(PictureDecoderTest, MissingFileGivesANullImage) {
    EXPECT_TRUE(LoadPictureFile("/nonexistent/vnt/17.GIF").isNull());
}

} // namespace
} // namespace vnt::test

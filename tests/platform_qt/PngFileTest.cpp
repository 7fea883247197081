/*
 * Checks that the loader returns the decoded pixels of a real PNG file and a null pixmap for what
 * it cannot read as one. Files the tests write go into the fixture's temporary folder, while the
 * last test reads the installed data directory. The fixture derives from ApplicationUser because
 * QPixmap needs an existing application object.
 */
#include "platform/qt/PngFile.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

#include "TestApplication.h"
#include "platform/Resources.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

class PngFileTest : public ::testing::Test, public test::ApplicationUser {
protected:
    test::TempDirectory m_folder;
};

TEST_F(PngFileTest, ReadsAPngFile) {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const auto path = m_folder.File("7.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));

    const QPixmap loaded = LoadPngFile(path);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(6, 4));
    // Pixel (5, 3) is the last one of a 6 by 4 picture, and PNG is lossless, so the colour must
    // match exactly.
    EXPECT_EQ(loaded.toImage().pixelColor(5, 3), QColor(10, 20, 30));
}

// Only the PNG decoder is ever asked: another format under the name stays unread.
TEST_F(PngFileTest, OtherFilesGiveANullPixmap) {
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto bitmap = m_folder.File("bitmap.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(bitmap.string()), "BMP"));
    const auto text = m_folder.File("text.png");
    std::ofstream(text) << "no picture";

    EXPECT_TRUE(LoadPngFile(bitmap).isNull());
    EXPECT_TRUE(LoadPngFile(text).isNull());
    EXPECT_TRUE(LoadPngFile(m_folder.File("absent.png")).isNull());
    EXPECT_TRUE(LoadPngFile({}).isNull());
}

TEST_F(PngFileTest, EveryInstalledBitmapReads) {
    const auto folder = DataDirectory() / "bitmaps";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png")
            continue;
        EXPECT_FALSE(LoadPngFile(entry.path()).isNull()) << entry.path();
        ++count;
    }
    // Without this, a folder holding no PNG files would pass the loop above unchecked.
    EXPECT_GT(count, 0);
    EXPECT_FALSE(LoadPngFile(DataDirectory() / "varneta.png").isNull());
}

} // namespace
} // namespace vnt

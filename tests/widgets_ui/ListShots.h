#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>

#include "platform/Resources.h"

namespace vnt::test {

// The bitmap resource as an image, for comparing with what a list drew.
inline QImage BitmapImage(std::uint32_t id) {
    return QImage(QString::fromStdString(BitmapPath(id).string())).convertToFormat(QImage::Format_ARGB32);
}

// Checks that the 16x16 cell at topLeft shows the bitmap pixel for pixel on
// the background: opaque pixels as they are, transparent ones as background.
inline void ExpectCellShowsBitmap(const QImage& shot, QPoint topLeft, std::uint32_t id, QColor background) {
    const QImage bitmap = BitmapImage(id);
    ASSERT_FALSE(bitmap.isNull()) << "bitmap " << id;
    int compared = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QColor expected = bitmap.pixelColor(x, y);
            const QColor drawn = shot.pixelColor(topLeft + QPoint(x, y));
            if (expected.alpha() == 255) {
                ++compared;
                EXPECT_EQ(drawn.rgb(), expected.rgb()) << "bitmap " << id << " at " << x << "," << y;
            } else if (expected.alpha() == 0) {
                EXPECT_EQ(drawn.rgb(), background.rgb()) << "bitmap " << id << " at " << x << "," << y;
            }
        }
    EXPECT_GT(compared, 0) << "bitmap " << id << " has no opaque pixel to compare";
}

// True when the cell is all background (a blank glyph column).
inline bool CellIsBlank(const QImage& shot, QPoint topLeft, QColor background) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (shot.pixelColor(topLeft + QPoint(x, y)).rgb() != background.rgb())
                return false;
    return true;
}

// Saves a screenshot for a person to look at when VNT_SCREENSHOT_DIR names a folder.
inline void SaveShot(const QImage& shot, const char* name) {
    const QString folder = qEnvironmentVariable("VNT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

} // namespace vnt::test

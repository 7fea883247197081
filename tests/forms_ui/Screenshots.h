#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

namespace vnt::test {

// Writes shot as name.png into VNT_SCREENSHOT_DIR, or the build's screenshots
// folder, for looking at the windows after a run.
inline void SaveShot(const QImage& shot, const char* name) {
    QString folder = qEnvironmentVariable("VNT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(VNT_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

} // namespace vnt::test

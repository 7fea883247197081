/*
 * Loads a PNG through a reader fixed to that format; a failed read gives a null pixmap.
 */
#include "platform/qt/PngFile.h"

#include <QImageReader>

namespace vnt {

QPixmap LoadPngFile(const std::filesystem::path& path) {
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path.string()), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace vnt

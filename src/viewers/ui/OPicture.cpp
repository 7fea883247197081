#include "viewers/ui/OPicture.h"

#include <QPainter>

#include "platform/qt/PictureDecoder.h"
#include "platform/qt/WaitCursor.h"

namespace vnt {

namespace {

// The decoder gives every picture an alpha channel; most are opaque all over.
bool ShowsTransparency(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

QImage OPicture::AtEightBits(const QImage& decoded) {
    // Pictures with transparency keep their depth; the decoder reports every
    // other one at 8 bits per channel, the palette pictures among them.
    if (decoded.isNull() || ShowsTransparency(decoded))
        return decoded;
    // A picture of at most 256 colours keeps them exactly; a true-colour one
    // is reduced to a palette of 256 with diffusion dithering.
    return decoded.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
}

bool OPicture::Load(const std::filesystem::path& path) {
    m_path = path;
    m_loaded = false;
    {
        WaitCursor wait;
        m_image = AtEightBits(LoadPictureFile(path));
    }
    m_loaded = !m_image.isNull();
    return m_loaded;
}

void OPicture::Free() {
    m_image = QImage();
    m_loaded = false;
}

void OPicture::Paint(QPainter& painter, int x, int y, const QRect& area) const {
    if (m_loaded)
        painter.drawImage(QPoint(x, y), m_image);
    if (!m_background)
        return;
    // The bands around the rectangle (0, 0, width, height): above, left, right, below.
    const int width = m_loaded ? Width() : 0;
    const int height = m_loaded ? Height() : 0;
    const QRect picture(0, 0, width, height);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), picture.top() - area.top()), *m_background);
    painter.fillRect(QRect(area.left(), picture.top(), picture.left() - area.left(), height), *m_background);
    painter.fillRect(
        QRect(picture.left() + width, picture.top(), area.right() + 1 - (picture.left() + width), height),
        *m_background);
    painter.fillRect(QRect(area.left(), picture.top() + height, area.width(),
                           area.bottom() + 1 - (picture.top() + height)),
                     *m_background);
}

} // namespace vnt

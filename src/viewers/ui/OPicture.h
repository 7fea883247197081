#pragma once

#include <QBrush>
#include <QImage>
#include <QRect>

#include <filesystem>
#include <optional>

class QPainter;

namespace vnt {

// A picture file decoded for painting, shared by the picture viewer and the
// picture windows of forms. A file the decoder cannot read leaves it empty.
// Opaque pictures are held at 8 bits per pixel, a quarter of the memory of
// true colour.
// Painting puts the picture at its own size and fills the rest of the area
// with the background brush, band by band, so nothing shows through.
class OPicture {
public:
    bool Load(const std::filesystem::path& path);
    void Free();
    void SetBackground(const QColor& colour) { m_background = QBrush(colour); }
    // Paints at (x, y) inside area (the window's client rectangle).
    void Paint(QPainter& painter, int x, int y, const QRect& area) const;

    bool IsLoaded() const { return m_loaded; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const std::filesystem::path& Path() const { return m_path; }
    const QImage& Image() const { return m_image; }

    // A decoded picture as it is held: 8 bits per pixel unless it has transparency.
    static QImage AtEightBits(const QImage& decoded);

private:
    QImage m_image;
    std::filesystem::path m_path;
    std::optional<QBrush> m_background;
    bool m_loaded = false;
};

} // namespace vnt

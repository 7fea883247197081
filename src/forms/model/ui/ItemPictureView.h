#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <filesystem>

namespace vnt {

// The picture window of an item picture: the picture at its own size from
// the top-left corner, the rest of the window in the background colour, a
// one-pixel black border when asked for. A double click is reported.
class ItemPictureView : public QWidget {
    Q_OBJECT
public:
    ItemPictureView(bool border, QWidget* parent);

    // Decodes the file; a file that is no picture leaves the window empty.
    bool Load(const std::filesystem::path& path);
    void Free();
    void SetBackground(const QColor& colour);
    const QImage& Picture() const { return m_picture; }
    const std::filesystem::path& Path() const { return m_path; }

Q_SIGNALS:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    std::filesystem::path m_path;
    QColor m_background;
    bool m_border;
};

} // namespace vnt

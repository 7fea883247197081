#pragma once

#include <QFont>
#include <QPixmap>
#include <QPushButton>

class QIcon;

namespace vnt {

// A push button that shows a picture (and optionally a caption below it)
// instead of the style's face: drawn off-screen in one step, with a pressed
// look that moves the picture one pixel. Without a picture nothing is drawn.
class CPictureButton : public QPushButton {
    Q_OBJECT
public:
    explicit CPictureButton(QWidget* parent = nullptr);
    CPictureButton(const QString& text, QWidget* parent);

    // False for a null picture; otherwise it replaces the previous one.
    bool SetBitmap(const QPixmap& picture);
    // The icon drawn on the button face at the system icon size.
    bool SetIcon(const QIcon& icon);
    const QPixmap& Picture() const { return m_picture; }

    // "MS Sans Serif" 9 pt bold, or the system's sans when that face is missing.
    static QFont ButtonFont();

    // A button of fixed size (every picture-only one) ends at that size in
    // any layout: its hint says so without measuring a caption.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace vnt

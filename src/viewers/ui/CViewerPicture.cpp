/*
 * Shows one picture file in an MDI child: the window owns the decoded picture, and a canvas widget
 * inside it paints that picture whenever Qt asks for a repaint.
 */
#include "viewers/ui/CViewerPicture.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/QtText.h"

namespace vnt {
namespace {

class PictureCanvas final : public QWidget {
public:
    PictureCanvas(const OPicture& picture, QWidget* parent) : QWidget(parent), m_picture(picture) {
        setObjectName(QStringLiteral("pictureCanvas"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_picture.Paint(painter, 0, 0, rect());
    }

private:
    // Refers to the window's own member, so the canvas must not paint once that member is gone.
    const OPicture& m_picture;
};

} // namespace

CViewerPicture::CViewerPicture(const std::filesystem::path& path, QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(path.string()));
    m_picture.SetBackground(palette().color(QPalette::Window));
    m_picture.Load(path);
    auto* canvas = new PictureCanvas(m_picture, this);
    canvas->setAccessibleName(windowTitle()); // a screen reader hears which picture it is
    setWidget(canvas);
    // A 100 by 80 picture gives a window of 124 by 128; after a failed load no size is set here.
    if (m_picture.IsLoaded())
        resize(m_picture.Width() + 24, m_picture.Height() + 48);
}

} // namespace vnt

#include "platform/qt/ViewWidget.h"

#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"

namespace vnt {

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {}

ViewWidget::~ViewWidget() {
    if (m_frame)
        m_frame->m_view = nullptr;
    Detach();
}

void ViewWidget::OnUpdate(std::intptr_t, CObject*) {
    update();
}

void ViewWidget::ActivateFrame(ShowCommand show) {
    if (m_frame) {
        m_frame->ActivateFrame(show);
        return;
    }
    setVisible(show != ShowCommand::Hide);
}

void ViewWidget::OnTitleChanged(const std::string& title) {
    if (m_frame)
        m_frame->setWindowTitle(ToQString(title));
    else
        setWindowTitle(ToQString(title));
}

void ViewWidget::DestroyFrame() {
    // The document may be deleted right after this returns: leave it now,
    // the widgets follow when the event loop gets to them.
    Detach();
    QWidget* outer = m_frame ? static_cast<QWidget*>(m_frame) : this;
    outer->hide();
    outer->deleteLater();
}

void ViewWidget::EnsureContents() const {
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    const_cast<ViewWidget*>(this)->BuildContents();
}

void ViewWidget::setVisible(bool visible) {
    // Built while still hidden, so that the new widgets appear with the view;
    // not for the moment a hidden frame shows itself on its way to minimised.
    if (visible && !(m_frame && m_frame->m_minimizing))
        EnsureContents();
    QWidget::setVisible(visible);
}

std::intptr_t ViewWidget::OnWindowMessage(std::uint32_t, std::uintptr_t, std::intptr_t) {
    return 0;
}

} // namespace vnt

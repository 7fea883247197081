#include "forms/model/ui/WidgetControlWindow.h"

#include "forms/model/ui/ControlFont.h"

namespace vnt {

WidgetControlWindow::WidgetControlWindow(QWidget* widget) : m_widget(widget) {}

WidgetControlWindow::~WidgetControlWindow() {
    // A script run from this widget's click may be what destroys the form:
    // the widget itself goes once the event loop is out of its handlers.
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void WidgetControlWindow::SetText(const std::string&) {}

std::string WidgetControlWindow::GetText() const {
    return {};
}

void WidgetControlWindow::SetFont(const std::string& faceName, int height) {
    if (m_widget)
        m_widget->setFont(ControlFont(faceName, height));
}

void WidgetControlWindow::Show(bool visible) {
    if (m_widget)
        m_widget->setVisible(visible);
}

void WidgetControlWindow::Enable(bool enabled) {
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void WidgetControlWindow::SetFocus() {
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void WidgetControlWindow::AddEntry(const ListEntry&) {}

std::optional<ListEntry> WidgetControlWindow::SelectedEntry() const {
    return std::nullopt;
}

void WidgetControlWindow::Clear() {}

void WidgetControlWindow::SetCheck(int) {}

int WidgetControlWindow::GetCheck() const {
    return 0;
}

void WidgetControlWindow::ShowItem(std::uint32_t) {}

} // namespace vnt

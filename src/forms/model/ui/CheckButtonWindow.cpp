#include "forms/model/ui/CheckButtonWindow.h"

#include <QCheckBox>

#include "platform/qt/QtText.h"

namespace vnt {

CheckButtonWindow::CheckButtonWindow(QCheckBox* box) : WidgetControlWindow(box) {}

void CheckButtonWindow::SetText(const std::string& text) {
    if (auto* box = As<QCheckBox>())
        box->setText(ToQString(text));
}

std::string CheckButtonWindow::GetText() const {
    const auto* box = As<QCheckBox>();
    return box ? FromQString(box->text()) : std::string();
}

void CheckButtonWindow::SetCheck(int state) {
    auto* box = As<QCheckBox>();
    if (!box)
        return;
    // The indeterminate state exists only on a three-state box; elsewhere
    // any state other than clear marks it, as the system's check box does.
    if (state == 2 && box->isTristate())
        box->setCheckState(Qt::PartiallyChecked);
    else
        box->setCheckState(state == 0 ? Qt::Unchecked : Qt::Checked);
}

int CheckButtonWindow::GetCheck() const {
    const auto* box = As<QCheckBox>();
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace vnt

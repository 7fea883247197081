#pragma once

#include <QString>
#include <QWidget>

namespace vnt {

// Names a control after its id ("control1000"), as tests and the
// accessibility walk find them.
template <typename Widget> Widget* Tagged(Widget* widget, int id) {
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

// Names a dialog after its template ("dialog146").
inline void TagDialog(QWidget& dialog, int templateId) {
    dialog.setObjectName(QStringLiteral("dialog%1").arg(templateId));
}

} // namespace vnt

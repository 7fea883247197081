#include "widgets/ui/AccessibleLabel.h"

#include <QLabel>
#include <QRegularExpression>

namespace vnt {
QString LabelName(const QLabel& label) {
    QString text = label.text();
    // "&&" is a literal ampersand; any other '&' marks the mnemonic.
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void SetLabelFor(QLabel& label, QWidget& field) {
    label.setBuddy(&field);
    RenameBuddy(label);
}

void RenameBuddy(const QLabel& label) {
    if (QWidget* field = label.buddy())
        field->setAccessibleName(LabelName(label));
}

} // namespace vnt

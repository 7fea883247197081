#include "widgets/ui/AccessibleLabel.h"

#include <QLabel>

namespace vnt {

// "&&" is a literal ampersand; any other '&' before a character on the same
// line marks the mnemonic. A plain loop: rooms name hundreds of fields as
// they open, and a regular expression compiled for each cost more than
// building the field.
QString WithoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size() && text[i + 1] != QLatin1Char('\n'))
            ++i;
        plain += text[i];
    }
    return plain;
}

QString LabelName(const QLabel& label) {
    QString text = WithoutMnemonics(label.text()).simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void SetLabelFor(QLabel& label, QWidget& field) {
    label.setBuddy(&field);
    RenameBuddy(label);
}

QLabel* NewLabelFor(const QString& text, QWidget& field) {
    auto* label = new QLabel(text, field.parentWidget());
    SetLabelFor(*label, field);
    return label;
}

void RenameBuddy(const QLabel& label) {
    if (QWidget* field = label.buddy())
        field->setAccessibleName(LabelName(label));
}

} // namespace vnt

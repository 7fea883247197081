#pragma once

#include <QString>
#include <QValidator>

namespace vnt {

// The case an edit field forces on what is typed: case 30017 upper, 30018
// lower, anything else leaves the text as typed.
QString ApplyTextCase(const QString& text, int textCase);

// Makes a single-line field take typed text in its forced case.
class TextCaseValidator : public QValidator {
    Q_OBJECT
public:
    TextCaseValidator(int textCase, QObject* parent) : QValidator(parent), m_case(textCase) {}
    State validate(QString& input, int& position) const override;

private:
    int m_case;
};

} // namespace vnt

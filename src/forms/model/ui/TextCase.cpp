#include "forms/model/ui/TextCase.h"

#include "forms/script/Codes.h"

namespace vnt {

QString ApplyTextCase(const QString& text, int textCase) {
    if (textCase == codes::CaseUpper)
        return text.toUpper();
    if (textCase == codes::CaseLower)
        return text.toLower();
    return text;
}

QValidator::State TextCaseValidator::validate(QString& input, int& position) const {
    const QString changed = ApplyTextCase(input, m_case);
    // A letter whose other case is longer (German sharp s) moves the cursor along.
    position += static_cast<int>(changed.size() - input.size());
    input = changed;
    return Acceptable;
}

} // namespace vnt

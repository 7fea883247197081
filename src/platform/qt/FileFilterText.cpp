/*
 * Turns each filter into one Qt name filter, in the same order; patterns such as "*.txt; *.doc"
 * are split at semicolons, trimmed and joined again with single spaces.
 */
#include "platform/qt/FileFilterText.h"

#include "platform/qt/QtText.h"

namespace vnt {

QStringList ToNameFilters(const std::vector<FileFilter>& filters) {
    QStringList result;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const QString& pattern : ToQString(filter.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
        result << ToQString(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result;
}

} // namespace vnt

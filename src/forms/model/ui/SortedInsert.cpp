/*
 * Scans for the first entry greater than the new text, so equal texts keep their order of arrival:
 * "BETA" into "alfa", "Beta", "gamma" gives 2. The entries must already be in that order.
 */
#include "forms/model/ui/SortedInsert.h"

#include <QString>

#include "platform/qt/QtText.h"

namespace vnt {

int SortedPosition(const std::vector<ListEntry>& entries, const std::string& text, bool sorted) {
    const int count = static_cast<int>(entries.size());
    if (!sorted)
        return count;
    const QString key = ToQString(text);
    for (int i = 0; i < count; ++i)
        if (QString::compare(ToQString(entries[static_cast<std::size_t>(i)].text), key, Qt::CaseInsensitive) >
            0)
            return i;
    return count;
}

} // namespace vnt

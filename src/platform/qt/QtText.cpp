/*
 * Wraps the CP1252 and UTF-16 converters in Qt string types, passing through std::u16string both
 * ways.
 */
#include "platform/qt/QtText.h"

#include "platform/Cp1252.h"

namespace vnt {

QString ToQString(std::string_view cp1252) {
    return QString::fromStdU16String(Cp1252ToUtf16(cp1252));
}

std::string FromQString(const QString& text) {
    return Utf16ToCp1252(text.toStdU16String());
}

} // namespace vnt

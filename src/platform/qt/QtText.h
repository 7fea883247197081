#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vnt {

// The one crossing between the core's CP1252 bytes and Qt's strings; every
// widget text goes through here. Characters the code page lacks become '?'.
QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

} // namespace vnt

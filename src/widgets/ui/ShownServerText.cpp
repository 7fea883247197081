#include "widgets/ui/ShownServerText.h"

#include "platform/qt/QtText.h"

namespace vnt {

QString ShownServerText(std::string_view cp1252) {
    return ToQString(cp1252.substr(0, ShownServerTextLimit));
}

} // namespace vnt

/*
 * Joins the font values into the stored text: Arial, 115, 700 and italic give Arial,11,700,1.
 */
#include "dialogs/MessageFontText.h"

namespace vnt {

std::string MessageFontText(std::string_view faceName, int sizeTenths, int weight, bool italic) {
    return std::string(faceName) + ',' + std::to_string(sizeTenths / 10) + ',' + std::to_string(weight) +
           ',' + (italic ? '1' : '0');
}

} // namespace vnt

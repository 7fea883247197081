#include "widgets/ui/ListBitmaps.h"

#include <QString>

#include "platform/Resources.h"
#include "platform/qt/PngFile.h"

namespace vnt {

const QPixmap& ListBitmaps::Get(std::uint32_t id) {
    auto it = m_loaded.find(id);
    if (it == m_loaded.end()) {
        it = m_loaded.emplace(id, LoadPngFile(BitmapPath(id))).first;
    }
    return it->second;
}

} // namespace vnt

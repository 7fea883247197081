#include "widgets/ui/ListBitmaps.h"

#include <QString>

#include "platform/Resources.h"

namespace vnt {

const QPixmap& ListBitmaps::Get(std::uint32_t id) {
    auto it = m_loaded.find(id);
    if (it == m_loaded.end()) {
        QPixmap bitmap;
        const auto path = BitmapPath(id);
        if (!path.empty())
            bitmap.load(QString::fromStdString(path.string()));
        it = m_loaded.emplace(id, bitmap).first;
    }
    return it->second;
}

} // namespace vnt

#pragma once

#include <QPixmap>

#include <cstdint>
#include <map>

namespace vnt {

// The bitmap resources one list draws, each loaded on first use and kept for
// the list's lifetime. A number with no bitmap gives a null pixmap (asked once).
class ListBitmaps {
public:
    const QPixmap& Get(std::uint32_t id);

private:
    std::map<std::uint32_t, QPixmap> m_loaded;
};

} // namespace vnt

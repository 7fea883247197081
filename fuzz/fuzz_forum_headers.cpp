// Message headers as a hostile server may send them, cut from the input:
// numbers, parents and areas of any value, lines of any bytes. They build the
// messages page's threads, and each is followed by what the user or the bulk
// download does to the list (a double click, a toggle, drawing a row). The
// list must keep one line per shown node and the count must never go
// negative.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "forum/ForumThreads.h"
#include "widgets/OutlineList.h"

namespace {

std::uint32_t Take32(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t value = 0;
    const std::size_t count = size < 4 ? size : 4;
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnt::OutlineList list;
    vnt::ForumThreads threads(list);
    // Small numbers make parents and duplicates likely; a flag byte picks a
    // number of any size instead.
    while (size >= 4) {
        const std::uint8_t flags = *data++;
        const std::uint8_t length = *data++;
        const std::uint8_t action = *data++;
        const std::uint8_t where = *data++;
        size -= 4;
        const std::uint32_t number = (flags & 1) ? Take32(data, size) : (flags >> 4);
        const std::uint32_t parent = (flags & 2) ? Take32(data, size) : (flags >> 6);
        const std::size_t kept = length < size ? length : size;
        const std::string line(reinterpret_cast<const char*>(data), kept);
        data += kept;
        size -= kept;
        threads.AddMessageHeader(line, number, parent, (flags & 4) ? 2 : 1, 1);
        if (threads.MessageCount() < 0)
            __builtin_trap();
        const int count = list.GetCount();
        if (count == 0)
            continue;
        const int index = where % count;
        switch (action % 4) {
        case 0:
            if (threads.DoubleClickAction(index) == vnt::ForumThreads::Click::Toggle)
                list.Toggle(index);
            break;
        case 1:
            list.Toggle(index);
            break;
        case 2:
            (void)list.Row(index);
            break;
        default:
            if (action & 0x80)
                threads.Clear();
            break;
        }
        for (int row = 0; row < list.GetCount(); ++row)
            if (!list.GetItemData(row))
                __builtin_trap();
    }
    return 0;
}

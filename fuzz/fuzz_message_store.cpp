// Hands the fuzz bytes to the offline reader as a downloaded-message file in
// memory: every forum and area it lists is chosen (up to eight of each), every
// listed message read, and the first line of each area deleted.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forum/store/OfflineReaderModel.h"
#include "storage/CompoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto loaded =
        vnt::CompoundFile::Load(vnt::MemoryDevice(std::string(reinterpret_cast<const char*>(data), size)));
    if (!loaded)
        return 0;
    vnt::OfflineReaderModel reader;
    if (!reader.Open(std::move(loaded.Value())))
        return 0;
    for (std::size_t f = 0; f < reader.Forums().size() && f < 8; ++f) {
        if (!reader.ChooseForum(f))
            continue;
        for (std::size_t a = 0; a < reader.Areas().size() && a < 8; ++a) {
            if (!reader.ChooseArea(a))
                continue;
            for (int line = 0; line < reader.Messages().GetCount(); ++line) {
                auto message = reader.Read(*reader.Messages().GetItemData(line));
                if (message && message->text.size() > message->record.length)
                    __builtin_trap(); // never more text than the record says
            }
            if (reader.Messages().GetCount() > 0)
                static_cast<void>(reader.Delete(0));
        }
    }
    return 0;
}

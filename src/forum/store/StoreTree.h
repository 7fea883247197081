#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/CompoundFile.h"

namespace vnt {

// Reading the tree of the downloaded-message file, shared by the offline
// reader and compression.

// The names of a storage's "Index" stream; empty when it has none.
StorageResult<std::vector<std::string>> ReadNameIndex(const CompoundFile& file, ElementId storage);
// The storage a name entry of parent's "Index" names. An entry keeps only 30
// bytes, so a full entry also finds a 31-character storage that begins with it.
StorageResult<ElementId> OpenListedStorage(const CompoundFile& file, ElementId parent, std::string_view name);
StorageResult<std::string> ReadWholeStream(const CompoundFile& file, ElementId stream);

} // namespace vnt

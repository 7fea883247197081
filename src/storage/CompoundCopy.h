#pragma once

#include "storage/CompoundFile.h"

namespace vnt {

// Copies every storage and stream below one storage into another (of the same
// or another file), streams byte for byte. Compacting a file is copying its
// root into a new file: freed sectors stay behind.
StorageStatus CopyStorageContents(const CompoundFile& from, ElementId source, CompoundFile& to,
                                  ElementId target);

} // namespace vnt

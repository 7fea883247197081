#pragma once

#include <string>
#include <string_view>

#include "storage/CompoundFile.h"

namespace vnt {

// The tree of a compound file as TAB-separated lines: a comment naming the
// file, the header's fields, the root, then every storage and stream (parents
// before children, siblings in directory-tree order) with each stream's size,
// the bytes read, their SHA-256 and their first bytes (all of them up to 64).
StorageResult<std::string> CompoundListing(const CompoundFile& file, std::string_view fileName);

// A name as the listing writes it: code units from 0x7F as \uXXXX, controls
// and / as \xNN, \ as \\.
std::string ListingName(std::u16string_view name);
// The SHA-256 of bytes in lower-case hex.
std::string Sha256Text(std::string_view bytes);

} // namespace vnt

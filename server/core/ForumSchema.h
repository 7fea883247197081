#pragma once

#include "core/SqliteDatabase.h"

#include <string>

namespace vntd {

// The forums' tables in the content database (one migration step) and
// their seeded forums (the next), with one area of 2,000 messages in
// threads made here rather than kept as a file.
bool CreateForumTables(SqliteDatabase& database);
bool SeedForums(SqliteDatabase& database, std::string& reason);

} // namespace vntd

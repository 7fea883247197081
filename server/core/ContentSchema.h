#pragma once

#include "core/SqliteDatabase.h"

#include <string>

namespace vntd {

// Brings the content database up to date: numbered steps tracked with
// PRAGMA user_version, each in its own transaction. The first creates the
// tables, the second seeds them from the embedded content files.
bool MigrateContent(SqliteDatabase& database, std::string& reason);

} // namespace vntd

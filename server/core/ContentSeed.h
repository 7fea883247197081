#pragma once

#include "core/EmbeddedContent.h"
#include "core/SqliteDatabase.h"

#include <span>
#include <string>

namespace vntd {

// Fills fresh content tables from the files of server/content:
//   screens/*.vnt    one screen each; its first line, BEGINFORM "NAME" "Title" number,
//                    names it
//   templates/*.vnt  form templates named by the file
//   items/N.gif|bmp|txt  item N (texts get CR LF line ends, as the client reads them)
//   seed.sql         the rows of the other tables
// Texts are written in UTF-8 and stored as CP1252.
bool SeedContent(SqliteDatabase& database, std::string& reason);
bool SeedContent(SqliteDatabase& database, std::span<const EmbeddedFile> files, std::string& reason);

} // namespace vntd

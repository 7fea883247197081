#pragma once

#include <filesystem>
#include <string>

namespace vnt {

// String resources by id (the texts the client shows: message-box titles
// 10001-10006, messages 10007-10035, menu prompts by command id, and the
// others), as CP1252 bytes. An id that is not defined gives an empty text and
// HasString false (callers that scan a range stop at the first missing id).
std::string LoadString(unsigned id);
bool HasString(unsigned id);

// The folder of the files installed with the client (bitmaps, vocabulary,
// texts, the client-directory template): $VNT_DATA_DIR when set, otherwise the
// installed share folder, otherwise the source tree's data/ folder.
std::filesystem::path DataDirectory();

// Bitmap resource by number: DataDirectory()/bitmaps/<id>.png, or an empty
// path when there is none.
std::filesystem::path BitmapPath(unsigned id);

} // namespace vnt

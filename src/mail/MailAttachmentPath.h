#pragma once

#include <string>
#include <string_view>

namespace vnt {

class Directories;

// The name an attachment travels under: the last component of its path,
// written here or on Windows ("C:\VARNETA\DLOAD\X.DOC" gives "X.DOC").
std::string AttachmentFileName(std::string_view path);

// Where the attachment of a stored message is on this machine. A path the
// Windows client wrote ("C:\VARNETA\DLOAD\X.DOC") names a file of the client
// folder that was copied here: it is looked for below the client directory
// by its trailing components, longest first and down to folder and file
// ("\DLOAD\X.DOC"), in any letter case. A path that exists, or whose file is
// not found so, is given back as it is.
std::string LocalAttachmentPath(const Directories& directories, const std::string& path);

} // namespace vnt

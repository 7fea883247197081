#pragma once

#include <QPixmap>

#include <filesystem>

namespace vnt {

// One of the program's own PNG files (bitmaps, the icon), read by Qt's
// built-in decoder only. Given a file without a fixed format, Qt first loads
// every image-format plugin installed (a dozen libraries, some milliseconds
// at start-up) to ask each whether it wants the file. Null for an empty
// path or a file that is no PNG picture.
QPixmap LoadPngFile(const std::filesystem::path& path);

} // namespace vnt

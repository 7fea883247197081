#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/Prompts.h"

namespace vnt {

// Qt's name filters for a list of FileFilter: "File di testo (*.txt *.doc)"
// from the description and the ';'-separated patterns.
QStringList ToNameFilters(const std::vector<FileFilter>& filters);

} // namespace vnt

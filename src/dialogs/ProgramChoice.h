#pragma once

#include <string>

#include "platform/Prompts.h"

namespace vnt {

// Paths of the viewer programs in the preferences hold at most 140 characters.
inline constexpr int ProgramPathLimit = 140;

// The open-file dialog of the "Cerca..." buttons: the current path as the
// initial file, an existing file only, the executables and every type.
FileDialogRequest ProgramChoiceRequest(const std::string& currentPath);

} // namespace vnt

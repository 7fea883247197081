#pragma once

#include <functional>

class QDialog;

namespace vnt {

// Runs a dialog; true when the user confirmed it. Tests answer in place of
// the modal run.
using DialogRunner = std::function<bool(QDialog&)>;
bool RunDialogModally(QDialog& dialog);

} // namespace vnt

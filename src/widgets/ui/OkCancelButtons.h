#pragma once

class QDialog;
class QDialogButtonBox;

namespace vnt {

// The "OK" (default) and "Annulla" buttons of the forms' dialogs, wired to
// the dialog's accept and reject. The caller places the box in its layout.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

} // namespace vnt

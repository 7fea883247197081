/*
 * Blocks until the dialog closes; a result other than Accepted counts as not confirmed.
 */
#include "dialogs/ui/DialogRunner.h"

#include <QDialog>

namespace vnt {

bool RunDialogModally(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vnt

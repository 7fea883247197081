/*
 * Prepares the open dialog for choosing a program; the first filter shows .exe and .com files, the
 * second everything.
 */
#include "dialogs/ProgramChoice.h"

namespace vnt {

FileDialogRequest ProgramChoiceRequest(const std::string& currentPath) {
    FileDialogRequest request;
    request.initialPath = currentPath;
    request.mustExist = true;
    request.filters = {{"File eseguibili", "*.exe;*.com"}, {"Tutti i tipi", "*.*"}};
    return request;
}

} // namespace vnt

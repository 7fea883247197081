// The printing module: the print dialog and the printer of Qt Print Support.
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

#include "mail/ui/print/MailPrintModule.h"

extern "C" __attribute__((visibility("default"))) void vnt_print_text_asked(QPlainTextEdit& text,
                                                                            QWidget* parent) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        text.print(&printer);
}

// The program looks the entry up by name: keep the type and the name together.
static_assert(std::is_same_v<decltype(&vnt_print_text_asked), vnt::PrintTextAsked>);

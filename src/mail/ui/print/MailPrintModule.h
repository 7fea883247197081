#pragma once

class QPlainTextEdit;
class QWidget;

namespace vnt {

// The entry point of the printing module, which holds Qt Print Support: the
// library is loaded with the first message printed, not with the program.
// Asks for the printer with the print dialog over parent, then prints text.
using PrintTextAsked = void (*)(QPlainTextEdit& text, QWidget* parent);

inline constexpr const char* MailPrintModuleFileName = "vnt_mail_print.so";
inline constexpr const char* MailPrintModuleEntryName = "vnt_print_text_asked";

} // namespace vnt

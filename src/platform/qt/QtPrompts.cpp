/*
 * Puts questions to the user in modal Qt dialogs and turns the results back into the program's own
 * types. Message, file and font dialogs all find their parent through Owner. A message box is
 * built with ToQtIcon and ToQtButtons and its result read by ToAnswer, while opening and saving
 * share RunFileDialog. A cancelled file or font dialog gives an empty optional, which keeps it
 * apart from a choice.
 */
#include "platform/qt/QtPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

#include "platform/qt/FileFilterText.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

QMessageBox::Icon ToQtIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// A box closed without a button (Escape, the window's close button) answers
// what its cancelling button would.
PromptAnswer ToAnswer(int result, PromptButtons buttons) {
    switch (result) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    default:
        break;
    }
    // Reached only when the result is none of the buttons above. A Yes/No box has no Cancel to
    // report, so it answers No, and a box with only Ok answers Ok.
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace

// A missing resolver, or a handle it finds no widget for, falls back to the active window. That
// may be null as well, and the dialog then has no parent.
QWidget* QtPrompts::Owner(WindowHandle window) const {
    if (window != NoWindow && m_resolver)
        if (QWidget* owner = m_resolver(window))
            return owner;
    return QApplication::activeWindow();
}

PromptAnswer QtPrompts::ShowMessage(const MessageBoxRequest& request) {
    const QString title = request.title.empty() ? QStringLiteral("Varneta") : ToQString(request.title);
    QMessageBox box(ToQtIcon(request.icon), title, ToQString(request.text), ToQtButtons(request.buttons),
                    Owner(request.owner));
    // Server texts are plain; never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    // exec runs a nested event loop, so posted messages and timers are still delivered while the
    // box is open.
    return ToAnswer(box.exec(), request.buttons);
}

std::optional<std::string> QtPrompts::RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(Owner(request.owner), ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving, or opening without mustExist, accepts a name that does not exist yet.
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.filters.empty())
        dialog.setNameFilters(ToNameFilters(request.filters));
    // Added to a name typed without an extension: "notes" with "txt" comes back as "notes.txt".
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.initialPath.empty())
        dialog.selectFile(ToQString(request.initialPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A zero-based position in the dialog's filter list, written only after acceptance; a
    // cancelled dialog leaves the caller's value alone. Filters with identical text all report the
    // first one's position.
    if (request.chosenFilter)
        *request.chosenFilter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return FromQString(dialog.selectedFiles().front());
}

std::optional<std::string> QtPrompts::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::string> QtPrompts::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

// True means the desktop took the request, not that a window has appeared.
bool QtPrompts::ShowFolder(const std::filesystem::path& folder) {
    // The desktop's handler for a folder is its file manager; nothing in it is run.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(folder.string())));
}

std::optional<FontChoice> QtPrompts::ChooseFont(const FontChoice& initial) {
    QFont font(ToQString(initial.faceName));
    // Tenths of a point win over whole points, so 105 gives 10.5 whatever pointSize says. With
    // neither positive, the font keeps its default size.
    if (initial.sizeTenths > 0)
        font.setPointSizeF(initial.sizeTenths / 10.0);
    else if (initial.pointSize > 0)
        font.setPointSize(initial.pointSize);
    // A positive weight decides alone; the bold flag counts only without one.
    if (initial.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(initial.weight));
    else
        font.setBold(initial.bold);
    font.setItalic(initial.italic);
    bool accepted = false;
    const QFont chosen =
        QFontDialog::getFont(&accepted, font, Owner(NoWindow), QString(), QFontDialog::DontUseNativeDialog);
    if (!accepted)
        return std::nullopt;
    // Size and weight are returned in both their coarse and fine forms, so the result can be
    // passed back in as initial. The cast to tenths cuts off the fraction: the added 0.001 makes a
    // product of 82.9999 come out as 83 instead of 82.
    return FontChoice{FromQString(chosen.family()),
                      chosen.pointSize(),
                      chosen.bold(),
                      chosen.italic(),
                      static_cast<int>(chosen.weight()),
                      static_cast<int>(chosen.pointSizeF() * 10 + 0.001)};
}

} // namespace vnt

/*
 * Asks the user for one line of search text in a modal dialog built by the constructor and run by
 * a single static call, which reads the field back through Text.
 */
#include "forms/documents/ui/CSearchDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/ui/OkCancelButtons.h"
#include "forms/model/ui/RoomFont.h"
#include "platform/qt/QtText.h"

namespace vnt {

CSearchDialog::CSearchDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ricerca"));
    setFont(RoomFont());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Stringa da ricercare:"), this);
    m_field = new QLineEdit(this);
    // The limit counts QString characters, not the bytes of the std::string that Text returns.
    m_field->setMaxLength(250);
    m_field->setMinimumWidth(220);
    label->setBuddy(m_field);
    auto* buttons = MakeOkCancelButtons(*this);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
}

std::string CSearchDialog::Text() const {
    return FromQString(m_field->text());
}

std::optional<std::string> CSearchDialog::Run(QWidget* parent) {
    CSearchDialog dialog(parent);
    // Closing the window ends here like the cancel button, while a confirmed empty field still
    // gives an engaged optional.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text();
}

} // namespace vnt

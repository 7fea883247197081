/*
 * Asks for a new password twice and accepts it only when both texts agree and are not empty.
 * Confirmation runs through the accept override, which either hands over to QDialog or shows a
 * message and starts the entry again.
 */
#include "dialogs/ui/CChangePasswordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/PasswordChange.h"
#include "dialogs/ui/Tagged.h"
#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

namespace {

// Both fields get the same limit, so an overlong password is cut at the same place in each and the
// two still match.
QLineEdit* HiddenField(QWidget* parent, int id) {
    auto* field = Tagged(new QLineEdit(parent), id);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(PasswordFieldLimit);
    return field;
}

} // namespace

CChangePasswordDialog::CChangePasswordDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
    TagDialog(*this, 146);
    setWindowTitle(QStringLiteral("Cambia Password"));
    m_password = HiddenField(this, 1000);
    m_confirmation = HiddenField(this, 1001);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Password:"), m_password);
    fields->addRow(QStringLiteral("Conferma:"), m_confirmation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MakeOkCancelButtons(*this));
}

std::string CChangePasswordDialog::Password() const {
    return FromQString(m_password->text());
}

void CChangePasswordDialog::accept() {
    // Two empty fields are equal, so emptiness needs its own test. It looks at the first field
    // alone: nothing there and abc below gives the missing text, abc there and nothing below the
    // mismatch.
    const bool empty = m_password->text().isEmpty();
    if (!empty && m_password->text() == m_confirmation->text()) {
        QDialog::accept();
        return;
    }
    // An empty password would be sent and saved as the new one.
    MessageBoxRequest box;
    box.text = empty ? PasswordMissingText : PasswordMismatchText;
    m_prompts.ShowMessage(box);
    m_password->clear();
    m_confirmation->clear();
    m_password->setFocus();
}

} // namespace vnt

/*
 * Asks for a service in a modal dialog with one text field and hands what was typed to GoToService
 * when the user confirms; cancelling sends nothing.
 */
#include "GoToDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/GoToService.h"
#include "platform/qt/QtText.h"

namespace vnt {

GoToDialog::GoToDialog(CommandSender& sender, QWidget* parent) : QDialog(parent), m_sender(sender) {
    setWindowTitle(QStringLiteral("Seleziona il servizio"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_service = new QLineEdit(this);
    m_service->setObjectName(QStringLiteral("serviceEdit"));
    m_service->setMinimumWidth(220);
    fields->addRow(QStringLiteral("Servizio:"), m_service);
    layout->addLayout(fields);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    // accept is virtual, so naming QDialog's version still calls the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void GoToDialog::accept() {
    // The text is read and passed on before the base class closes the dialog, and no result is
    // checked here.
    GoToService(FromQString(m_service->text()), m_sender);
    QDialog::accept();
}

} // namespace vnt

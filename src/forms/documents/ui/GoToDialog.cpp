/*
 * Lets the user type a service name and, on confirmation, hands it to GoToService with the command
 * sender before closing.
 */
#include "forms/documents/ui/GoToDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/ui/OkCancelButtons.h"
#include "forms/documents/GoToService.h"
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

    auto* buttons = MakeOkCancelButtons(*this);
    layout->addWidget(buttons);
}

void GoToDialog::accept() {
    // The text goes on as typed, an empty one included, because no check here keeps the dialog
    // open. It is read while the dialog is still up.
    GoToService(FromQString(m_service->text()), m_sender);
    QDialog::accept();
}

} // namespace vnt

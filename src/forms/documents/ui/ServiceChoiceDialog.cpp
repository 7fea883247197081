/*
 * Lets the user enter or change a service name with its description, and closes as confirmed only
 * when both pass the check of FavouritesChoice. The caller fills the fields with SetChoice, runs
 * the dialog and reads the result with Choice, which accept also uses to get the values to check.
 */
#include "forms/documents/ui/ServiceChoiceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ui/OkCancelButtons.h"
#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"

namespace vnt {

ServiceChoiceDialog::ServiceChoiceDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Scelta servizio"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("serviceEdit"));
    // Qt applies this limit to setText as well as to typing, so a longer name given to SetChoice
    // is cut.
    m_name->setMaxLength(static_cast<int>(FavouritesChoice::MaxNameLength));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("descriptionEdit"));
    m_description->setMaxLength(static_cast<int>(FavouritesChoice::MaxDescriptionLength));
    m_description->setMinimumWidth(300);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    m_search = new QPushButton(QStringLiteral("Cerca..."), this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setEnabled(false);
    m_search->setVisible(false);
    nameRow->addWidget(m_search);
    // The name's row holds the search button too, so its label is named here.
    auto* nameLabel = new QLabel(QStringLiteral("Servizio:"), this);
    SetLabelFor(*nameLabel, *m_name);
    fields->addRow(nameLabel, nameRow);
    // Here addRow makes the field the label's buddy by itself, because the row holds a widget and
    // not a layout.
    fields->addRow(QStringLiteral("Descrizione:"), m_description);
    layout->addLayout(fields);

    auto* buttons = MakeOkCancelButtons(*this);
    layout->addWidget(buttons);
}

void ServiceChoiceDialog::SetChoice(const FavouritesChoice& choice) {
    m_name->setText(ToQString(choice.name));
    m_description->setText(ToQString(choice.description));
}

// The texts are returned exactly as typed, with no trimming of blanks.
FavouritesChoice ServiceChoiceDialog::Choice() const {
    return {FromQString(m_name->text()), FromQString(m_description->text())};
}

// Overriding accept puts the check in the way of every confirmation; as long as a refusal comes
// back, QDialog::accept is not reached and the dialog stays open with its contents.
void ServiceChoiceDialog::accept() {
    const FavouritesChoice::Refusal refusal = Choice().Check();
    if (refusal.field == FavouritesChoice::Field::None) {
        QDialog::accept();
        return;
    }
    MessageBoxRequest box;
    box.text = refusal.text;
    m_prompts.ShowMessage(box);
    // Any refusal that is not about the name goes to the description. The focus is set after the
    // message has been shown, and the whole text is selected so that typing replaces it.
    QLineEdit* field = refusal.field == FavouritesChoice::Field::Name ? m_name : m_description;
    field->setFocus();
    field->selectAll();
}

} // namespace vnt

/*
 * Builds one combo box per registration list, filled from the saved data, and copies the texts
 * back on request. The constructor records each box under its PersonalField, and Take walks that
 * map.
 */
#include "dialogs/ui/CAdditionalInfoPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "dialogs/RegistrationFields.h"
#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"

namespace vnt {

CAdditionalInfoPage::CAdditionalInfoPage(const RegistrationData& data, QWidget* parent) : QWidget(parent) {
    TagDialog(*this, 220);
    auto* layout = new QFormLayout(this);
    for (const RegistrationList& list : AdditionalPageLists()) {
        auto* combo = Tagged(new QComboBox(this), list.field.control);
        combo->setEditable(list.typedTextAllowed);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view item : list.items)
            combo->addItem(ToQString(item));
        // Sorted before the value is looked up, since sorting moves the items and an index found
        // earlier could mean another one.
        if (list.sorted)
            combo->model()->sort(0);
        const QString value = ToQString(data[list.field.field]);
        // findText gives -1 for a value outside the list, which leaves nothing selected; an
        // editable box then gets the value as typed text.
        combo->setCurrentIndex(combo->findText(value));
        if (combo->isEditable()) {
            combo->lineEdit()->setMaxLength(list.field.limit);
            combo->setEditText(value);
        } else {
            m_accessLine = combo;
        }
        m_lists[list.field.field] = combo;
        layout->addRow(ToQString(list.field.label), combo);
    }
}

void CAdditionalInfoPage::Opened() {
    // Replaces whatever the constructor selected, a saved access line included.
    if (m_accessLine)
        m_accessLine->setCurrentIndex(0);
}

void CAdditionalInfoPage::Take(RegistrationData& data) const {
    for (const auto& [field, combo] : m_lists)
        data[field] = FromQString(combo->currentText());
}

} // namespace vnt

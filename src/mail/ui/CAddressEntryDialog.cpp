/*
 * Collects one name and address, typed by hand or found through a search function that the caller
 * supplies. SetEntry fills both fields, the user edits them, and the caller reads Name and Address
 * back; nothing is checked or stored here. Only typing passes through the lower-casing handler, so
 * an address set by code keeps its letters as given.
 */
#include "mail/ui/CAddressEntryDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

CAddressEntryDialog::CAddressEntryDialog(SearchUsers searchUsers, QWidget* parent)
    : QDialog(parent), m_searchUsers(std::move(searchUsers)) {
    setWindowTitle(QStringLiteral("Inserimento indirizzo"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name1011"));
    m_name->setMaxLength(60);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("address1042"));
    m_address->setMaxLength(100);
    // textEdited follows user edits only, so the setText inside cannot start this handler again.
    // setText moves the cursor to the end, so the position is put back: typing B after the a of
    // "ac" gives "abc" with the cursor still after the b.
    connect(m_address, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        if (lower != text) {
            const int cursor = m_address->cursorPosition();
            m_address->setText(lower);
            m_address->setCursorPosition(cursor);
        }
    });
    form->addRow(QStringLiteral("Nome:"), m_name);
    form->addRow(QStringLiteral("Indirizzo:"), m_address);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    auto* search = new QPushButton(QStringLiteral("Cerca..."), this);
    search->setObjectName(QStringLiteral("search"));
    // Keeps Enter from starting a search when this button has the focus.
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });
    row->addWidget(search);
    row->addStretch();
    row->addWidget(MakeOkCancelButtons(*this));
    layout->addLayout(row);
}

void CAddressEntryDialog::SetEntry(const std::string& name, const std::string& address) {
    m_name->setText(ToQString(name));
    m_address->setText(ToQString(address));
}

std::string CAddressEntryDialog::Name() const {
    return FromQString(m_name->text());
}

std::string CAddressEntryDialog::Address() const {
    return FromQString(m_address->text());
}

void CAddressEntryDialog::OnSearch() {
    if (!m_searchUsers)
        return;
    // No result leaves the typed address as it was.
    if (const std::optional<std::string> user = m_searchUsers(this))
        m_address->setText(ToQString(*user));
}

} // namespace vnt

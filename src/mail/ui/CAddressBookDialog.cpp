/*
 * Shows the address book as a list and lets the user add, change, delete or pick an entry. The
 * book holds the data and the list mirrors it: a row's position serves directly as the index into
 * the book's entries, so both must keep the same order and length. Each change goes to the book
 * first and reaches the list only when the book accepted it. Picking an entry stores its address
 * and closes the dialog as accepted.
 */
#include "mail/ui/CAddressBookDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

namespace {

QPushButton* AddButton(QVBoxLayout* column, const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt makes push buttons auto-default, so Enter could press one of them; this turns
    // that off.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

} // namespace

// The entry dialog is run through a stored function, by default a modal exec that reports whether
// it was accepted. Adding and modifying both go through it, so replacing it changes how both
// obtain their input.
CAddressBookDialog::CAddressBookDialog(std::filesystem::path file, std::string serviceDomain,
                                       Prompts& prompts, CAddressEntryDialog::SearchUsers searchUsers,
                                       QWidget* parent)
    : QDialog(parent), m_book(std::move(file), std::move(serviceDomain)), m_prompts(prompts),
      m_searchUsers(std::move(searchUsers)),
      m_editEntry([](CAddressEntryDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {
    setWindowTitle(QStringLiteral("Rubrica indirizzi di posta elettronica"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Elenco &utenti:"), this);
    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("list1039"));
    SetLabelFor(*caption, *m_list);
    left->addWidget(caption);
    left->addWidget(m_list, 1);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    connect(AddButton(buttons, "&Aggiungi...", "add1040", this), &QPushButton::clicked, this,
            [this] { OnAdd(); });
    connect(AddButton(buttons, "&Modifica...", "modify1008", this), &QPushButton::clicked, this,
            [this] { OnModify(); });
    connect(AddButton(buttons, "&Elimina", "delete1056", this), &QPushButton::clicked, this,
            [this] { OnDelete(); });
    buttons->addStretch();
    connect(AddButton(buttons, "&Seleziona", "select1", this), &QPushButton::clicked, this,
            [this] { OnSelect(); });
    connect(AddButton(buttons, "&Chiudi", "close2", this), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    connect(m_list, &CPictureListBox::DoubleClicked, this, [this] { OnSelect(); });
    const int stops[] = {100};
    m_list->SetTabStops(stops);
    // Comes after the tab stops are set, since each row is a name and an address parted by a tab.
    Fill();
    resize(460, 300);
}

CAddressBookDialog::~CAddressBookDialog() = default;

void CAddressBookDialog::Fill() {
    m_list->ResetContent();
    for (const AddressBook::Entry& entry : m_book.Entries())
        AddRow(entry);
}

void CAddressBookDialog::AddRow(const AddressBook::Entry& entry) {
    // The address is passed a second time beside the visible text, along with the entry's icon and
    // number.
    m_list->AddEntry(entry.name + '\t' + entry.address, entry.icon, entry.address, entry.number);
}

void CAddressBookDialog::OnAdd() {
    // Checked before the entry dialog opens, so the user does not fill it in for a book that has
    // no room.
    if (m_book.Full()) {
        MessageBoxRequest box;
        box.text = AddressBook::LimitText;
        m_prompts.ShowMessage(box);
        return;
    }
    CAddressEntryDialog dialog(m_searchUsers, this);
    if (!m_editEntry(dialog))
        return;
    // Add returns null when it takes no entry; the list then stays as it is.
    if (const AddressBook::Entry* entry = m_book.Add(dialog.Name(), dialog.Address()))
        AddRow(*entry);
}

void CAddressBookDialog::OnModify() {
    const int index = m_list->GetCurSel();
    // A negative index means no row is selected; it must be caught before the cast, which would
    // turn it into a huge position.
    if (index < 0)
        return;
    const AddressBook::Entry& entry = m_book.Entries()[static_cast<std::size_t>(index)];
    CAddressEntryDialog dialog(m_searchUsers, this);
    dialog.SetEntry(entry.name, entry.address);
    // The book is asked only after the dialog was accepted; a cancel or a refused change leaves
    // the list untouched.
    if (!m_editEntry(dialog) ||
        !m_book.Modify(static_cast<std::size_t>(index), dialog.Name(), dialog.Address()))
        return;
    // All rows are rebuilt from the book, and the selection is then put back on the same position.
    Fill();
    m_list->SetCurSel(index);
}

void CAddressBookDialog::OnDelete() {
    const int index = m_list->GetCurSel();
    // The row goes only if the book removed its entry; otherwise later rows would point at the
    // wrong entries.
    if (index < 0 || !m_book.Remove(static_cast<std::size_t>(index)))
        return;
    m_list->RemoveLine(index);
}

void CAddressBookDialog::OnSelect() {
    const int index = m_list->GetCurSel();
    if (index < 0)
        return;
    // Stored before accept() closes the dialog, so the address is in place when the caller sees
    // the result.
    m_selected = m_book.Entries()[static_cast<std::size_t>(index)].address;
    accept();
}

} // namespace vnt

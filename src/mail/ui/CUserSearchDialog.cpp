/*
 * Searches for users by text and lets one of the matches be chosen. OnSearch only starts the
 * request through the CommandSender; the matches arrive later, one call of AddSearchResult each,
 * and become list rows. A double click or the select button stores the user name of the current
 * row in m_chosen and accepts the dialog, while closing rejects it.
 */
#include "mail/ui/CUserSearchDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

CUserSearchDialog::CUserSearchDialog(CommandSender& sender, QWidget* parent)
    : QDialog(parent), m_search(sender) {
    setWindowTitle(QStringLiteral("Ricerca nominativi"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Ricerca:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("search1013"));
    SetLabelFor(*caption, *m_text);
    auto* search = new QPushButton(QStringLiteral("Cerca"), this);
    search->setObjectName(QStringLiteral("search1052"));
    // Enter in the text field starts the search. The two lower buttons have autoDefault off so
    // that they do not take over that role when focused.
    search->setDefault(true);
    top->addWidget(caption);
    top->addWidget(m_text, 1);
    top->addWidget(search);
    layout->addLayout(top);
    auto* found = new QLabel(QStringLiteral("Nominativi trovati:"), this);
    layout->addWidget(found);
    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("list1038"));
    SetLabelFor(*found, *m_list);
    const int stops[] = {80};
    m_list->SetTabStops(stops);
    layout->addWidget(m_list, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* select = new QPushButton(QStringLiteral("Seleziona"), this);
    select->setObjectName(QStringLiteral("select1"));
    select->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("close2"));
    close->setAutoDefault(false);
    bottom->addWidget(select);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(select, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &CPictureListBox::DoubleClicked, this, [this] { OnSelect(); });
    resize(420, 300);
}

// An empty text sends nothing and keeps the earlier matches. The list is cleared before the
// request goes out, so that new matches do not mix with old rows.
void CUserSearchDialog::OnSearch() {
    const std::string text = FromQString(m_text->text());
    if (text.empty())
        return;
    m_list->ResetContent();
    m_search.Search(text);
}

// The match has to enter m_search first, because the row text is built from the last of its
// results. The user name travels as the entry's label, apart from the visible text.
void CUserSearchDialog::AddSearchResult(const std::string& description, const std::string& userName) {
    m_search.AddSearchResult(description, userName);
    m_list->AddEntry(UserSearch::RowText(m_search.Results().back()), 0, userName, 0);
}

// Without a current row there is no entry, and the dialog stays open. The name comes from the
// label, so the layout of the row text does not matter here.
void CUserSearchDialog::OnSelect() {
    const OListEntry* entry = m_list->GetEntry(m_list->GetCurSel());
    if (!entry)
        return;
    m_chosen = entry->label;
    accept();
}

} // namespace vnt

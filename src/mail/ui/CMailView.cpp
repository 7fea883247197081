/*
 * Lists the messages of one mailbox folder and hands opening, deleting and fetching to the
 * document. The widgets are built late, so code that touches them either calls EnsureContents
 * first or, as in the update handlers, checks ContentsBuilt. m_folder decides which rows are asked
 * for and which of the document's hints matter. Each list entry carries its message's number and
 * picture, from which RowAt makes the row that the document gets back.
 */
#include "mail/ui/CMailView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "mail/OMailEntry.h"
#include "mail/ui/MailBitmaps.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtText.h"
#include "widgets/TabbedText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"
#include "widgets/ui/PictureRowDelegate.h"

namespace vnt {

namespace {

// Two stops give three columns. ShowInitialFolder hands them to the list and PlaceHeaders reads
// them back from there, so headers and rows cannot differ.
constexpr std::array<int, 2> TabStops{62, 86};
constexpr int ButtonSize = 40;
constexpr unsigned OpenBitmap = 195;
constexpr unsigned DeleteBitmap = 189;
constexpr unsigned FetchBitmap = 199;

CPictureButton* AddButton(QHBoxLayout* row, const char* name, const char* tip, QWidget* parent) {
    auto* button = new CPictureButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(ToQString(tip));
    button->setAccessibleName(button->toolTip()); // the picture says nothing to a screen reader
    button->setFixedSize(ButtonSize, ButtonSize);
    row->addWidget(button);
    return button;
}

} // namespace

CMailView::CMailView(QWidget* parent) : ViewWidget(parent) {}

CMailView::~CMailView() = default;

// Like the other widget accessors, this builds the contents first; until then the pointer is null.
QComboBox* CMailView::FolderBox() const {
    EnsureContents();
    return m_folders;
}

CPictureListBox* CMailView::List() const {
    EnsureContents();
    return m_list;
}

QLabel* CMailView::FirstHeader() const {
    EnsureContents();
    return m_firstHeader;
}

CPictureButton* CMailView::FetchButton() const {
    EnsureContents();
    return m_fetch;
}

void CMailView::BuildContents() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Casella:"), this);
    m_folders = new QComboBox(this);
    m_folders->setObjectName(QStringLiteral("folder1031"));
    // The order must follow MailboxFolder, since combo index and enum value are cast into each
    // other in both directions.
    for (const char* folder :
         {"Varneta", "Posta arrivata", "Posta in partenza", "Messaggi Forum in partenza"})
        m_folders->addItem(ToQString(folder));
    SetLabelFor(*caption, *m_folders);
    top->addWidget(caption);
    top->addWidget(m_folders, 1);
    top->addSpacing(12);
    m_open = AddButton(top, "open1003", "Apri", this);
    m_delete = AddButton(top, "delete1006", "Elimina", this);
    m_fetch = AddButton(top, "fetch1009", "Scarica tutto", this);
    layout->addLayout(top);

    // The column headers sit where the list draws its columns (see PlaceHeaders).
    m_headers = new QWidget(this);
    m_firstHeader = new QLabel(QStringLiteral("Mittente"), m_headers);
    m_firstHeader->setObjectName(QStringLiteral("header1080"));
    m_dateHeader = new QLabel(QStringLiteral("Data"), m_headers);
    m_subjectHeader = new QLabel(QStringLiteral("Argomento"), m_headers);
    // The labels are placed by hand without a layout, so the strip has no height of its own and
    // needs a fixed one.
    m_headers->setFixedHeight(m_firstHeader->sizeHint().height());
    layout->addWidget(m_headers);

    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("list1005"));
    m_list->SetSelection(OwnerDrawnList::Selection::Extended);
    layout->addWidget(m_list, 1);

    // activated comes only from a choice by the user, not from setCurrentIndex, so SelectFolder
    // can set the box without calling itself again.
    connect(m_folders, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { SelectFolder(static_cast<MailboxFolder>(index)); });
    connect(m_list, &CPictureListBox::DoubleClicked, this, [this] { OpenSelected(); });
    connect(m_open, &QPushButton::clicked, this, [this] { OpenSelected(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(m_fetch, &QPushButton::clicked, this, [this] {
        if (CMailDoc* document = Document())
            document->FetchAllMail();
    });
    // This has to stay at the end, because ShowInitialFolder uses the buttons, headers and list
    // made above.
    if (m_initialUpdatePending) {
        m_initialUpdatePending = false;
        ShowInitialFolder();
    }
}

// Null when there is no document or it is of another type; callers test for it.
CMailDoc* CMailView::Document() const {
    return dynamic_cast<CMailDoc*>(GetDocument());
}

void CMailView::OnInitialUpdate() {
    if (!ContentsBuilt()) {
        m_initialUpdatePending = true;
        return;
    }
    ShowInitialFolder();
}

void CMailView::ShowInitialFolder() {
    m_open->SetBitmap(MailBitmap(OpenBitmap));
    m_delete->SetBitmap(MailBitmap(DeleteBitmap));
    m_fetch->SetBitmap(MailBitmap(FetchBitmap));
    // The stops must be set before PlaceHeaders, which reads them from the list.
    m_list->SetTabStops(TabStops);
    PlaceHeaders();
    m_folders->setCurrentIndex(0);
    SelectFolder(MailboxFolder::Server);
}

void CMailView::PlaceHeaders() {
    // A row with a date shows where the list puts the three columns.
    const QFontMetrics metrics(m_list->font());
    // The sample row goes through the tab layout with the list's font and stops. Its three fields
    // give the x positions of the headers, which then shift right by the list's frame and the
    // row's text offset.
    const std::vector<TabbedField> fields = LayOutTabbedText(
        "M\t00/00/00 00:00\tA", m_list->Entries().TabStops(), 8 * metrics.averageCharWidth(),
        [&metrics](std::string_view field) { return metrics.horizontalAdvance(ToQString(field)); });
    const int left = m_list->frameWidth() + PictureRowDelegate::TextLeft(0);
    QLabel* const labels[] = {m_firstHeader, m_dateHeader, m_subjectHeader};
    for (std::size_t i = 0; i < fields.size() && i < std::size(labels); ++i)
        labels[i]->move(left + fields[i].x, 0);
}

void CMailView::SelectFolder(MailboxFolder folder) {
    // Building comes before m_folder is set: a pending initial update selects the server folder
    // while building and would otherwise replace the folder asked for.
    EnsureContents();
    m_folder = folder;
    m_folders->setCurrentIndex(static_cast<int>(folder));
    const bool incoming = folder == MailboxFolder::Server || folder == MailboxFolder::Inbox;
    m_firstHeader->setText(incoming ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    // No layout sizes this label, so the longer "Destinatario" would be cut off at the width of
    // "Mittente".
    m_firstHeader->adjustSize();
    // Read after setCurrentIndex, so that the list is named after the new folder.
    m_list->setAccessibleName(m_folders->currentText());
    m_fetch->setVisible(folder == MailboxFolder::Server);
    Fill();
}

// The list is emptied even without a document, so rows of the former folder never remain.
void CMailView::Fill() {
    m_list->ResetContent();
    if (CMailDoc* document = Document())
        for (const MailRow& row : document->Rows(m_folder))
            AddRow(row);
}

void CMailView::AddRow(const MailRow& row) {
    m_list->AddEntry(row.text, row.icon, {}, row.number);
}

// The entry's kind is the picture number that AddRow passed in. An index without an entry gives an
// empty row.
MailRow CMailView::RowAt(int index) const {
    const OListEntry* entry = m_list->GetEntry(index);
    return entry ? MailRow{entry->kind, m_list->GetText(index), entry->number} : MailRow{};
}

void CMailView::OnUpdate(std::intptr_t hint, CObject* object) {
    // Unbuilt, the list fills from the document when it is first seen.
    if (!ContentsBuilt())
        return;
    switch (hint) {
    case mailhint::ServerMailAdded:
        // A single new mail is added without a refill. Its text needs the order sender, date,
        // subject to match the headers, and an object of another type is ignored.
        if (m_folder == MailboxFolder::Server)
            if (const auto* entry = dynamic_cast<const OMailEntry*>(object))
                AddRow(
                    {entry->icon, entry->sender + '\t' + entry->date + '\t' + entry->subject, entry->number});
        return;
    case mailhint::InboxChanged:
        if (m_folder == MailboxFolder::Inbox)
            Fill();
        return;
    case mailhint::OutboxChanged:
        // Both outgoing folders share one hint, so either is refilled.
        if (m_folder == MailboxFolder::Outbox || m_folder == MailboxFolder::ForumOutbox)
            Fill();
        return;
    case mailhint::ServerListChanged:
        if (m_folder == MailboxFolder::Server)
            Fill();
        return;
    // A hint not known here refills the list whatever the folder.
    default:
        Fill();
        return;
    }
}

std::intptr_t CMailView::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message != msg::MailOutboxChain)
        return 0;
    // Progress notices (lParam 1) say nothing about the end of the request.
    if (wParam == 0 && lParam == 0)
        if (CMailDoc* document = Document())
            document->SendNextOutboxMail(true);
    return 1;
}

void CMailView::OpenSelected() {
    EnsureContents();
    CMailDoc* document = Document();
    const std::vector<int> selected = m_list->GetSelItems();
    // With several rows selected only the first is opened.
    if (document && !selected.empty())
        document->Open(m_folder, RowAt(selected.front()));
}

void CMailView::DeleteSelected() {
    EnsureContents();
    CMailDoc* document = Document();
    const std::vector<int> selected = m_list->GetSelItems();
    if (!document || selected.empty())
        return;
    // The rows are collected before the document deletes anything, while the indices still match
    // the list.
    std::vector<MailRow> rows;
    for (const int index : selected)
        rows.push_back(RowAt(index));
    // When the document reports false, the list keeps its rows.
    if (!document->Delete(m_folder, rows))
        return;
    // Removal runs from the highest index down, given that the selection is in ascending order.
    // With rows 2 and 5 selected, removing 2 first would move row 5 to 4 and the wrong line would
    // go.
    for (auto index = selected.rbegin(); index != selected.rend(); ++index)
        m_list->RemoveLine(*index);
}

} // namespace vnt

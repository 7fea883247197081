#include "forum/ui/CForumItemsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "forms/script/CommandSender.h"
#include "forum/CForumDoc.h"
#include "forum/ForumItems.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/CUploadDlg.h"
#include "forum/ui/ForumWidgets.h"
#include "forum/ui/ForumWindowContext.h"
#include "platform/Prompts.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

namespace {

constexpr std::array<int, 3> TabStops{46, 70, 95};

} // namespace

CForumItemsPage::CForumItemsPage(Kind kind, ForumWindowContext& context, QWidget* parent)
    : CTabPage(parent), m_kind(kind), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    auto* caption =
        new QLabel(kind == Kind::Files ? QStringLiteral("File:") : QStringLiteral("Documenti:"), this);
    layout->addWidget(caption);
    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("items"));
    SetLabelFor(*caption, *m_list);
    m_list->SetSelection(OwnerDrawnList::Selection::Extended);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    m_upload = MakeForumButton(this, "upload", 192, "Invia un file al forum");
    CPictureButton* download = MakeForumButton(this, "download", 193, "Scarica i file scelti");
    CPictureButton* details = MakeForumButton(this, "details", 188, "Informazioni sul file");
    CPictureButton* unused = MakeForumButton(this, "unused", 189, "");
    CPictureButton* close = MakeForumButton(this, "close", 194, "Chiudi il forum");
    for (CPictureButton* button : {m_upload, download, details, unused})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_upload, &QPushButton::clicked, this, &CForumItemsPage::Upload);
    connect(download, &QPushButton::clicked, this, &CForumItemsPage::DownloadSelected);
    connect(details, &QPushButton::clicked, this, &CForumItemsPage::AskDetails);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_view)
            m_view->CloseWindow();
    });
    connect(m_list, &CPictureListBox::DoubleClicked, this, [this] {
        const std::vector<int> selected = m_list->GetSelItems();
        if (!selected.empty())
            Offer(selected.front());
    });
    unused->hide();
    if (kind == Kind::Documents)
        m_upload->hide();
}

void CForumItemsPage::OnInitialUpdate() {
    m_list->SetTabStops(TabStops);
}

CForumDoc* CForumItemsPage::Document() const {
    // Gives null when no document is set or it is of another type, so callers check the result.
    return dynamic_cast<CForumDoc*>(GetDocument());
}

void CForumItemsPage::AddItem(const std::string& line, std::int32_t number, std::int32_t picture,
                              std::uint32_t area) {
    CForumDoc* document = Document();
    // An item of an area other than the document's current one is dropped, as is one that comes
    // while there is no document.
    if (!document || area != document->Info().areaNumber)
        return;
    // The number is stored unsigned and cast back in Offer(), which restores a negative one.
    m_list->AddEntry(line, EntryPicture(picture), "", static_cast<std::uint32_t>(number));
}

void CForumItemsPage::ClearItems() {
    m_list->ResetContent();
}

void CForumItemsPage::Offer(int index) {
    const OListEntry* entry = m_list->GetEntry(index);
    if (!entry)
        return;
    const OfferedFile file = OfferedFileOf(m_list->GetText(index));
    MessageBoxRequest box;
    box.title = "Varneta";
    box.text = DownloadQuestion(file.name);
    box.icon = PromptIcon::Question;
    box.buttons = PromptButtons::YesNo;
    if (m_context.prompts.ShowMessage(box) != PromptAnswer::Yes)
        return;
    const bool show = m_kind == Kind::Documents;
    if (!m_context.queueDownload ||
        !m_context.queueDownload(static_cast<std::int32_t>(entry->number), file.name,
                                 static_cast<std::int32_t>(entry->kind), file.size, show))
        ShowDownloadListRefused(m_context.prompts);
}

void CForumItemsPage::DownloadSelected() {
    // Each selected item gets its own question, and answering no skips only that item.
    for (int index : m_list->GetSelItems())
        Offer(index);
}

void CForumItemsPage::AskDetails() {
    const std::vector<int> selected = m_list->GetSelItems();
    if (selected.empty())
        return;
    // Only the first of several selected items is asked about.
    if (const std::optional<std::uint32_t> number = m_list->GetEntryNumber(selected.front()))
        m_context.document.sender.Send(ItemInfoRequest(*number));
}

void CForumItemsPage::Upload() {
    CForumDoc* document = Document();
    if (!document)
        return;
    CUploadDlg dialog(m_context.document.sender, m_context.prompts, document->Info().forumId,
                      static_cast<std::uint16_t>(document->Info().areaNumber), m_context.dialogParent);
    // exec() returns only when the dialog has closed, so the local dialog lives as long as it is
    // shown.
    dialog.exec();
}

} // namespace vnt

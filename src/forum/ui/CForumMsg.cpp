#include "forum/ui/CForumMsg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "forms/script/Codes.h"
#include "forms/script/CommandSender.h"
#include "forum/CForumDoc.h"
#include "forum/OMessageStore.h"
#include "forum/ui/CDownloadProgressDlg.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumWidgets.h"
#include "forum/ui/ForumWindowContext.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {

CForumMsg::CForumMsg(ForumWindowContext& context, QWidget* parent)
    : CTabPage(parent), m_context(context), m_queue(context.queue) {
    m_handle = m_context.queue.Register(*this);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Messaggi:"), this);
    heading->addWidget(caption);
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("count"));
    heading->addWidget(m_count, 1);
    layout->addLayout(heading);
    m_list = new COutlineListBox(this);
    m_list->setObjectName(QStringLiteral("headers"));
    SetLabelFor(*caption, *m_list);
    layout->addWidget(m_list, 1);
    m_threads = std::make_unique<ForumThreads>(m_list->Outline());

    auto* buttons = new QHBoxLayout;
    CPictureButton* read = MakeForumButton(this, "read", 195, "Leggi il messaggio");
    CPictureButton* write = MakeForumButton(this, "write", 196, "Nuovo messaggio");
    CPictureButton* download = MakeForumButton(this, "download", 193, "Scarica tutti i messaggi");
    CPictureButton* unused = MakeForumButton(this, "unused", 189, "");
    CPictureButton* close = MakeForumButton(this, "close", 194, "Chiudi il forum");
    unused->hide();
    for (CPictureButton* button : {read, write, download, unused})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(read, &QPushButton::clicked, this, &CForumMsg::ReadSelected);
    connect(write, &QPushButton::clicked, this, &CForumMsg::NewMessage);
    connect(download, &QPushButton::clicked, this, &CForumMsg::DownloadAll);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_view)
            m_view->CloseWindow();
    });
    connect(m_list, &COutlineListBox::DoubleClicked, this, &CForumMsg::OnDoubleClick);

    ForumDownloadUi ui;
    ui.page = m_handle;
    ui.setProgress = [this](int percent) {
        if (m_progress)
            m_progress->SetPos(percent);
    };
    ui.setLabel = [this](const std::string& text) {
        if (m_progress)
            m_progress->SetLabel(ToQString(text));
    };
    ui.closeProgress = [this] {
        if (m_progress)
            m_progress->accept();
    };
    ui.storeUnavailable = [this] {
        MessageBoxRequest box;
        box.owner = m_handle;
        box.title = LoadString(ids::TitleClientError);
        box.text = ForumDownload::StoreUnavailableText;
        box.icon = PromptIcon::Stop;
        m_context.prompts.ShowMessage(box);
    };
    m_download = std::make_unique<ForumDownload>(*m_threads, m_context.document.sender, m_context.store,
                                                 m_context.downloadMode, std::move(ui));
}

CForumMsg::~CForumMsg() {
    // The page may go after the forum registration (deferred deletion): only
    // the queue, which outlives every window, is touched here.
    m_queue.Unregister(m_handle);
}

// Null when the page has no document or one of another class; the callers test for that and do
// nothing or fall back.
CForumDoc* CForumMsg::Document() const {
    return dynamic_cast<CForumDoc*>(GetDocument());
}

// With a general page its selection decides alone, and no selection gives 0 even if the document
// holds an area number.
std::uint32_t CForumMsg::CurrentArea() const {
    if (m_view && m_view->GeneralPage())
        return m_view->GeneralPage()->SelectedAreaNumber();
    CForumDoc* document = Document();
    return document ? document->Info().areaNumber : 0;
}

void CForumMsg::AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                                 std::int32_t area) {
    CForumDoc* document = Document();
    if (!document)
        return;
    // The header's own area and the document's current one are both passed, so the threads can
    // compare them.
    m_threads->AddMessageHeader(line, static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(parent),
                                static_cast<std::uint32_t>(area), document->Info().areaNumber);
    // Asks the threads for the total instead of adding one, so the label is right whether or not
    // this header was taken in.
    m_count->setText(QString::number(m_threads->MessageCount()));
}

void CForumMsg::ClearMessages() {
    m_threads->Clear();
    m_count->setText(QStringLiteral("0"));
}

void CForumMsg::StoreDownloadedMessage(const ForumMessageFields& message) {
    m_download->Store(message);
}

// Asks the server for the message under the list's current selection; without a document or an
// item there nothing is sent.
void CForumMsg::ReadSelected() {
    CForumDoc* document = Document();
    const COutlineItem* item = m_list->GetItem(m_list->GetCurSel());
    if (!document || !item)
        return;
    m_context.document.sender.Send(ReadMessageRequest(document->Info(), item->Number()));
}

void CForumMsg::OnDoubleClick(int index) {
    CForumDoc* document = Document();
    if (!document)
        return;
    switch (m_threads->DoubleClickAction(index)) {
    case ForumThreads::Click::Read:
        // ReadSelected works from the current selection, so the clicked row must be selected
        // first.
        m_list->SetCurSel(index);
        ReadSelected();
        break;
    case ForumThreads::Click::RetrieveReplies:
        m_context.document.sender.Send(
            RetrieveRepliesRequest(document->Info(), CurrentArea(), m_list->GetItem(index)->Number()));
        break;
    case ForumThreads::Click::Toggle:
        m_list->Toggle(index);
        break;
    case ForumThreads::Click::Nothing:
        break;
    }
}

void CForumMsg::NewMessage() {
    CForumDoc* document = Document();
    if (!document)
        return;
    const OForumInfo& info = document->Info();
    if (info.messagesRight != codes::RightReadWrite) {
        ShowClientMessage(m_context.prompts, ids::NoForumWriteRight, PromptIcon::Information,
                          ids::TitleClientMessage);
        return;
    }
    CForumMessageDlg dialog({m_context.document.sender, m_context.prompts, m_context.outbox,
                             m_context.document.connected, m_context.userName, m_context.chooseAddress},
                            m_context.dialogParent);
    dialog.mode = ForumMessageMode::Compose;
    dialog.news = info.news;
    dialog.message.forum = info.name;
    if (!info.news && !info.noAreas && m_view && m_view->GeneralPage())
        dialog.message.area = m_view->GeneralPage()->SelectedAreaText();
    dialog.message.forumId = info.forumId;
    dialog.message.areaNumber = static_cast<std::uint16_t>(info.areaNumber);
    dialog.message.sender = m_context.userName ? m_context.userName() : std::string();
    dialog.exec();
}

// Blocks in the progress dialog's event loop until the download ends or the user closes the
// dialog. The steps of the work arrive meanwhile through HandleMessage.
void CForumMsg::DownloadAll() {
    CForumDoc* document = Document();
    if (!document)
        return;
    const std::string areaName =
        m_view && m_view->GeneralPage() ? m_view->GeneralPage()->SelectedAreaText() : document->AreaName();
    CDownloadProgressDlg progress(m_context.queue, m_handle, msg::ForumDownloadStep, m_context.dialogParent);
    progress.SetLabel(ToQString(ForumDownload::ReadingLabel));
    // Set before Prepare and exec so that progress reports from either find the dialog.
    m_progress = &progress;
    m_download->Prepare(document->Info(), CurrentArea(), areaName);
    // Closing the dialog by hand rejects it, and the download has to be told.
    if (progress.exec() == QDialog::Rejected)
        m_download->Cancel();
    // The dialog is a local object; a callback arriving after this function must not find a
    // pointer to it.
    m_progress = nullptr;
}

// Returns 1 for the two download messages and 0 for others, which are left untouched.
std::intptr_t CForumMsg::HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == msg::ForumDownloadStep) {
        m_download->OnFirstPhase(wParam, lParam);
        return 1;
    }
    if (message == msg::ForumDownloadDone) {
        m_download->OnSecondPhase(wParam, lParam);
        return 1;
    }
    return 0;
}

} // namespace vnt

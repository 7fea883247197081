#include "forum/ui/ForumRegistration.h"

#include <QMdiArea>

#include "forms/model/CurrentTarget.h"
#include "forms/script/WordCompare.h"
#include "forum/CForumDoc.h"
#include "forum/ForumPrompts.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumDialogs.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"

namespace vnt {

namespace {

constexpr std::uint16_t HideReplyOption = 30050;
constexpr std::uint16_t NoReplyOption = 30047;
constexpr std::uint16_t NewsOption = 30048;

// An option may sit in either of the two slots, so both are tested. A message can therefore carry
// at most two of the three options above.
bool HasOption(const ForumMessageFields& m, std::uint16_t option) {
    return m.option0 == option || m.option1 == option;
}

} // namespace

// Each forum window: a child frame in the main window's area with its tabbed view.
class ForumRegistration::Frames final : public FrameFactory {
public:
    Frames(QMdiArea& area, MessageQueue& queue, ForumWindowContext& context)
        : m_area(area), m_queue(queue), m_context(context) {}

    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        auto* frame = new MdiChildFrame(m_queue);
        auto* view = new CForumView(m_context);
        // CForumView reaches its forum through GetDocument(), so the view is attached to the
        // document before the frame takes it and the window goes into the area.
        document.AddView(*view);
        frame->SetView(view);
        m_area.addSubWindow(frame);
        frame->resize(520, 420);
        return true;
    }

private:
    QMdiArea& m_area;
    MessageQueue& m_queue;
    ForumWindowContext& m_context;
};

ForumRegistration::ForumRegistration(ForumEnvironment environment)
    : m_environment(std::move(environment)),
      m_outbox(ForumOutbox::InClientDirectory(m_environment.clientDirectory)),
      m_store(m_environment.store ? *m_environment.store : m_memoryStore),
      m_context{ForumContext{m_environment.sender, m_environment.target, m_environment.connected},
                m_environment.queue,
                m_environment.prompts,
                m_environment.scripts,
                m_outbox,
                m_store,
                m_downloadMode,
                m_environment.userName,
                m_environment.queueDownload,
                m_environment.dialogParent} {
    m_outboxSender = std::make_unique<ForumOutboxSender>(m_outbox, m_environment.sender,
                                                         m_environment.prompts, m_environment.mainFrame);
    m_frames = std::make_unique<Frames>(m_environment.area, m_environment.queue, m_context);
    m_template = std::make_unique<CDocTemplate>(
        ids::ForumTemplate, static_cast<int>(TargetKind::Forum),
        DocumentNameFromResource(LoadString(ids::ForumTemplate)),
        [this] { return std::make_unique<CForumDoc>(m_context.document, std::move(m_pending)); },
        m_frames.get());
}

ForumRegistration::~ForumRegistration() {
    // Forum windows hold references into m_context, so they are closed while the members behind it
    // still exist.
    m_template->CloseAllDocuments();
}

CDocument* ForumRegistration::OpenForum(std::unique_ptr<OForumInfo> info) {
    // The template's factory takes no argument, so the record travels through m_pending. The reset
    // after the call drops it if no document took it, so that it cannot end up in a later forum.
    m_pending = std::move(info);
    CDocument* document = m_template->OpenNewDocument(true);
    m_pending.reset();
    return document;
}

void ForumRegistration::ResetDownload() {
    m_store.Close();
    // The windows see this through the reference in m_context, so the next delivered message opens
    // a dialog again.
    m_downloadMode = false;
}

CDocument* ForumRegistration::FindDocumentByName(TargetKind kind, std::string_view name) {
    if (kind != TargetKind::Forum)
        return nullptr;
    for (CDocument* document : m_template->Documents())
        if (auto* forum = dynamic_cast<CForumDoc*>(document); forum && EqualsNoCase(forum->Info().name, name))
            return forum;
    return nullptr;
}

CDocument* ForumRegistration::FindDocumentByNumber(TargetKind kind, std::int32_t number) {
    if (kind != TargetKind::Forum)
        return nullptr;
    // The number comes signed while forum ids are unsigned. The cast keeps the bits, so id
    // 3000000000 passed as -1294967296 is still found.
    for (CDocument* document : m_template->Documents())
        if (auto* forum = dynamic_cast<CForumDoc*>(document);
            forum && forum->Info().forumId == static_cast<std::uint32_t>(number))
            return forum;
    return nullptr;
}

void ForumRegistration::DeliverForumMessage(const ForumMessageFields& m) {
    if (m_downloadMode) {
        CurrentTarget& target = m_environment.target;
        if (auto* forum =
                target.Is(TargetKind::Forum) ? dynamic_cast<CForumDoc*>(target.Document()) : nullptr)
            forum->StoreDownloadedMessage(m);
        else
            // The forum whose download this was is gone: nothing stays open.
            ResetDownload();
        return;
    }
    ShowMessageDialog(m);
}

void ForumRegistration::ReadStoredMessage(std::uint32_t number, const StoredMessageRecord& record,
                                          const std::string& text) {
    // As the server's message would show, with neither option code.
    ForumMessageFields m;
    m.number = static_cast<std::int32_t>(number);
    m.replyTo = static_cast<std::int32_t>(record.replyTo);
    m.sender = record.sender;
    m.recipient = record.recipient;
    m.date = record.date;
    m.subject = record.subject;
    m.textLength = static_cast<std::int32_t>(text.size());
    m.forum = record.forum;
    m.area = record.area;
    m.text = text;
    m.forumNumber = static_cast<std::int32_t>(record.forumId);
    m.areaNumber = record.areaNumber;
    ShowMessageDialog(m);
}

void ForumRegistration::ShowMessageDialog(const ForumMessageFields& m) {
    CForumMessageDlg dialog(MessageServices(), m_environment.dialogParent);
    dialog.mode = ForumMessageMode::ReadOnline;
    dialog.hideReply = HasOption(m, HideReplyOption);
    dialog.news = HasOption(m, NewsOption);
    OForumMessage& message = dialog.message;
    message.number = static_cast<std::uint32_t>(m.number);
    message.replyTo = static_cast<std::uint32_t>(m.replyTo);
    message.sender = m.sender;
    message.recipient = m.recipient;
    message.date = m.date;
    message.subject = m.subject;
    message.forum = m.forum;
    message.area = m.area;
    message.text = m.text;
    message.forumId = static_cast<std::uint32_t>(m.forumNumber);
    message.areaNumber = static_cast<std::uint16_t>(m.areaNumber);
    message.noReply = HasOption(m, NoReplyOption) ? 1 : 0;
    dialog.exec();
}

ForumMessageServices ForumRegistration::MessageServices() const {
    return {m_environment.sender,    m_environment.prompts,  m_outbox,
            m_environment.connected, m_environment.userName, m_context.chooseAddress};
}

void ForumRegistration::ShowMessageFile(const std::filesystem::path& path) {
    ForumMessageRead read = ReadForumMessageFile(path);
    if (!read.message) {
        ShowCannotOpenFile(m_environment.prompts);
        return;
    }
    CForumMessageDlg dialog(MessageServices(), m_environment.dialogParent);
    dialog.mode = ForumMessageMode::ReadOffline;
    dialog.message = std::move(*read.message);
    dialog.exec();
}

void ForumRegistration::ShowForumPolicy(const std::string& policy) {
    CForumTextDlg dialog(QStringLiteral("Politica del forum"), policy, m_environment.dialogParent);
    dialog.exec();
}

bool ForumRegistration::OnUpdateCommand(CommandState&) {
    return false;
}

bool ForumRegistration::OnCommand(std::uint32_t) {
    // "Invia posta in casella" is the mail windows' command; it starts the
    // forum outbox chain through OutboxSender().
    return false;
}

std::unique_ptr<ForumRegistration> RegisterForumWindows(ForumEnvironment environment) {
    return std::make_unique<ForumRegistration>(std::move(environment));
}

} // namespace vnt

/*
 * Connects two commands to the offline reader and to the compression of its file. The template
 * makes the document and, through Frames, its window; opening again brings the first document's
 * window to the front. OnCommand asks OnUpdateCommand before acting, so one set of rules decides
 * both what is enabled and what runs.
 */
#include "forum/store/ui/OfflineReaderRegistration.h"

#include <QMdiArea>

#include "forum/store/COfflineReaderDoc.h"
#include "forum/store/ForumMessageFile.h"
#include "forum/store/ui/COfflineReader.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/DocumentView.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/WaitCursor.h"

namespace vnt {

namespace {

// Kind 0: the interpreter never makes the reader its target.
constexpr int NoKind = 0;

} // namespace

// The reader's window: a child frame in the main window's area with its view.
class OfflineReaderRegistration::Frames final : public FrameFactory {
public:
    explicit Frames(OfflineReaderEnvironment& environment) : m_environment(environment) {}

    // Frame and view are made without a parent; addSubWindow hands the frame over to the area.
    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        auto* frame = new MdiChildFrame(m_environment.queue);
        auto* view = new COfflineReader(m_environment.prompts, m_environment.showMessage);
        document.AddView(*view);
        frame->SetView(view);
        m_environment.area.addSubWindow(frame);
        frame->resize(460, 420);
        return true;
    }

private:
    OfflineReaderEnvironment& m_environment;
};

// Frames keeps a reference, so it is given the member and not the parameter, which is moved from
// and ends with the constructor.
OfflineReaderRegistration::OfflineReaderRegistration(OfflineReaderEnvironment environment)
    : m_environment(std::move(environment)), m_frames(std::make_unique<Frames>(m_environment)) {
    // The lambda holds its own copy of the path, so every document the template makes gets the
    // same file.
    const std::filesystem::path file = ForumMessageFilePath(m_environment.directories);
    // No name of its own: the document's title is fixed.
    m_template = std::make_unique<CDocTemplate>(
        ids::ForumTemplate, NoKind, std::string(),
        [file] { return std::make_unique<COfflineReaderDoc>(file); }, m_frames.get());
}

// Members are destroyed after this body, so the environment and the frame factory still exist
// while the documents close.
OfflineReaderRegistration::~OfflineReaderRegistration() {
    m_template->CloseAllDocuments();
}

void OfflineReaderRegistration::OpenOrActivate() {
    if (CDocument* reader = m_template->FirstOrNewDocument())
        if (DocumentView* view = reader->FirstView())
            view->ActivateFrame(ShowCommand::Normal);
}

CompressionResult OfflineReaderRegistration::Compress() {
    CompressionResult result;
    {
        // The inner block ends the wait cursor before a message box can appear.
        WaitCursor wait;
        result = CompressMessageFile(m_environment.directories);
    }
    if (result.outcome == CompressionResult::Outcome::Compressed)
        return result;
    // A missing file is told as information, a failed compression as an error; success returned
    // above without a box.
    const bool nothing = result.outcome == CompressionResult::Outcome::NoFile;
    MessageBoxRequest box;
    box.owner = m_environment.mainFrame;
    box.title = LoadString(nothing ? ids::TitleClientMessage : ids::TitleClientError);
    box.text = CompressionFailureText(result);
    box.icon = nothing ? PromptIcon::Information : PromptIcon::Stop;
    m_environment.prompts.ShowMessage(box);
    return result;
}

// The result says whether the command belongs here, not whether it is enabled.
bool OfflineReaderRegistration::OnUpdateCommand(CommandState& state) {
    switch (state.Id()) {
    case cmd::ReadDownloadedMessages:
        // Without an online function the client counts as offline, and reading is enabled.
        state.Enable(!(m_environment.online && m_environment.online()));
        return true;
    case cmd::CompressMessageFile:
        state.Enable(!IsOpen());
        return true;
    default:
        return false;
    }
}

bool OfflineReaderRegistration::OnCommand(std::uint32_t id) {
    CommandState state(id);
    if (!OnUpdateCommand(state))
        return false;
    // A disabled command still counts as handled, though nothing is done.
    if (!state.IsEnabled())
        return true;
    // OnUpdateCommand let only two ids through, so the else branch is compression.
    if (id == cmd::ReadDownloadedMessages)
        OpenOrActivate();
    else
        Compress();
    return true;
}

std::unique_ptr<OfflineReaderRegistration> RegisterOfflineReader(OfflineReaderEnvironment environment) {
    return std::make_unique<OfflineReaderRegistration>(std::move(environment));
}

} // namespace vnt

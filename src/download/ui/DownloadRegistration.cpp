/*
 * Ties the download list's document, frame and view together in one document template and answers
 * the menu command that brings the window forward. Opening a document through the template runs
 * the lambda that makes the CDloadDoc, and the Frames factory supplies its window. The other
 * operations look the document up in the template each time, so no pointer to it is kept here that
 * could go stale.
 */
#include "download/ui/DownloadRegistration.h"

#include <QMdiArea>

#include "download/CDloadDoc.h"
#include "download/DloadListFile.h"
#include "download/ui/CDloadFrame.h"
#include "download/ui/CDloadView.h"
#include "forms/model/TargetKind.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

// Holds references to the registration's own members, so it must not be used after they are gone.
class DownloadRegistration::Frames final : public FrameFactory {
public:
    Frames(DownloadEnvironment& environment, DownloadRequests& requests)
        : m_environment(environment), m_requests(requests) {}

    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        auto* frame = new CDloadFrame(m_environment.queue);
        auto* view = new CDloadView(DloadViewServices{m_requests, m_environment.prompts,
                                                      m_environment.settings, m_environment.directories,
                                                      m_environment.indicators, m_environment.viewFile});
        // The view is attached to the document before the frame takes it and before the frame
        // enters the MDI area.
        document.AddView(*view);
        frame->SetView(view);
        m_environment.area.addSubWindow(frame);
        return true;
    }

private:
    DownloadEnvironment& m_environment;
    DownloadRequests& m_requests;
};

// Members are initialised in declaration order: the environment is moved in first, so everything
// after it reads m_environment and not the emptied parameter. Frames comes after the requests
// object it refers to.
DownloadRegistration::DownloadRegistration(DownloadEnvironment environment)
    : m_environment(std::move(environment)), m_requests(m_environment.channel, m_environment.mainFrame),
      m_frames(std::make_unique<Frames>(m_environment, m_requests)) {
    const std::filesystem::path listFile = DloadListPath(m_environment.directories);
    CurrentTarget& target = m_environment.target;
    Prompts& prompts = m_environment.prompts;
    m_template = std::make_unique<CDocTemplate>(
        ids::DownloadTemplate, static_cast<int>(TargetKind::DownloadManager),
        DocumentNameFromResource(LoadString(ids::DownloadTemplate)),
        [listFile, &target, &prompts] { return std::make_unique<CDloadDoc>(listFile, target, prompts); },
        m_frames.get());
}

// Closing happens in the body, while the template, the frame factory and the requests object still
// exist; members are destroyed only afterwards.
DownloadRegistration::~DownloadRegistration() {
    m_template->CloseAllDocuments();
}

// The cast also turns a failed opening into null, so callers test the result.
CDloadDoc* DownloadRegistration::Document() {
    return dynamic_cast<CDloadDoc*>(m_template->FirstOrNewDocument());
}

void DownloadRegistration::OpenAtStartUp() {
    m_template->OpenNewDocument(true);
    // Finds the document just opened, or tries once more to open one if that failed.
    if (CDloadDoc* list = Document())
        list->LoadList();
}

bool DownloadRegistration::MayStopTransfers(WindowHandle owner) {
    // Asks for an existing document only, since Document() would open a window just to put the
    // question. With no list open there is nothing to keep and the answer is true.
    CDloadDoc* list = dynamic_cast<CDloadDoc*>(m_template->FirstDocument());
    return !list || list->SaveModified(owner);
}

void DownloadRegistration::Restart() {
    if (CDloadDoc* list = Document())
        list->Restart();
}

bool DownloadRegistration::OnUpdateCommand(CommandState& state) {
    if (state.Id() != cmd::DownloadManager)
        return false;
    state.Enable(true);
    return true;
}

bool DownloadRegistration::OnCommand(std::uint32_t id) {
    if (id != cmd::DownloadManager)
        return false;
    if (CDloadDoc* list = Document())
        if (DocumentView* view = list->FirstView())
            view->ActivateFrame(ShowCommand::Normal);
    // The command counts as handled even when no document or view could be had.
    return true;
}

std::unique_ptr<DownloadRegistration> RegisterDownloadWindows(DownloadEnvironment environment) {
    return std::make_unique<DownloadRegistration>(std::move(environment));
}

} // namespace vnt

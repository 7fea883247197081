/*
 * Ties the primary services and navigator windows to their document templates and answers the four
 * menu commands that lead to them. Each template gets a document maker and a Frames object, which
 * builds the frame and view when a new document needs a window. Commands arrive in OnCommand and
 * are passed to one method each; two of these run modal dialogs, one calls back into the
 * environment and one runs a script. The templates hold plain pointers to the frame factories, so
 * the factories are made first and destroyed last.
 */
#include "forms/documents/ui/NavigationRegistration.h"

#include <QMdiArea>

#include "forms/documents/CExplorerDoc.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CPrimaryViewFrame.h"
#include "forms/documents/ui/FavouritesDialog.h"
#include "forms/documents/ui/GoToDialog.h"
#include "forms/model/ScriptRunner.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

namespace {

// Run by OpenNavigator when there is no navigator document that already has its tree.
constexpr const char* NavigatorScript = "SELEXPLORER EXPLRETRIEVE 0";

} // namespace

// Makes the window of one kind: its frame in the main window's area with
// its view for the new document.
class NavigationRegistration::Frames final : public FrameFactory {
public:
    using Make = std::function<MdiChildFrame*()>;
    using MakeView = std::function<ViewWidget*()>;

    Frames(QMdiArea& area, Make frame, MakeView view)
        : m_area(area), m_frame(std::move(frame)), m_view(std::move(view)) {}

    // The view is attached to the document before the frame takes it. addSubWindow then makes the
    // area the parent of the frame, which is why nothing here deletes it.
    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        MdiChildFrame* frame = m_frame();
        ViewWidget* view = m_view();
        document.AddView(*view);
        frame->SetView(view);
        m_area.addSubWindow(frame);
        return true;
    }

private:
    QMdiArea& m_area;
    Make m_frame;
    MakeView m_view;
};

NavigationRegistration::NavigationRegistration(NavigationEnvironment environment)
    : m_environment(std::move(environment)) {
    // The lambdas below capture the queue object itself, not this local name, so they remain valid
    // after the constructor for as long as the queue lives.
    MessageQueue& queue = m_environment.queue;
    m_primaryFrames = std::make_unique<Frames>(
        m_environment.area, [&queue] { return new CPrimaryViewFrame(queue); },
        [] { return new CPrimaryView; });
    m_explorerFrames = std::make_unique<Frames>(
        m_environment.area, [&queue] { return new MdiChildFrame(queue); }, [] { return new CExplorerView; });

    // A copy is taken because the document makers run long after the constructor returns; each of
    // them keeps its own context.
    const NavigationContext context = m_environment.context;
    m_primary = std::make_unique<CDocTemplate>(
        ids::PrimaryTemplate, static_cast<int>(TargetKind::PrimaryServices),
        DocumentNameFromResource(LoadString(ids::PrimaryTemplate)),
        [context] { return std::make_unique<CPrimaryDoc>(context); }, m_primaryFrames.get());
    m_explorer = std::make_unique<CDocTemplate>(
        ids::ExplorerTemplate, static_cast<int>(TargetKind::Navigator),
        DocumentNameFromResource(LoadString(ids::ExplorerTemplate)),
        [context] { return std::make_unique<CExplorerDoc>(context); }, m_explorerFrames.get());
}

// Once the body has run, members are destroyed in reverse order of declaration: the templates
// first, then the factories they point to. Moving the members in the header would change that.
NavigationRegistration::~NavigationRegistration() {
    // The documents go before the templates and the frame factories.
    m_explorer->CloseAllDocuments();
    m_primary->CloseAllDocuments();
}

// Asking for a document can open a window as a side effect, because a missing one is created.
CDocument* NavigationRegistration::GetDocumentOf(TargetKind kind) {
    switch (kind) {
    case TargetKind::PrimaryServices:
        return m_primary->FirstOrNewDocument();
    case TargetKind::Navigator:
        return m_explorer->FirstOrNewDocument();
    default:
        return nullptr;
    }
}

// The commands are enabled without looking at any state. The list must match the one in OnCommand,
// or an entry would be enabled and then not handled.
bool NavigationRegistration::OnUpdateCommand(CommandState& state) {
    switch (state.Id()) {
    case cmd::PrimaryServices:
    case cmd::Navigator:
    case cmd::FavouriteList:
    case cmd::GoTo:
        state.Enable(true);
        return true;
    default:
        return false;
    }
}

// True means that the id belongs here, not that something happened: the primary services command
// returns true even when showMainFormRoom is empty.
bool NavigationRegistration::OnCommand(std::uint32_t id) {
    switch (id) {
    case cmd::PrimaryServices:
        ShowPrimaryServices();
        return true;
    case cmd::Navigator:
        OpenNavigator();
        return true;
    case cmd::FavouriteList:
        RunFavourites();
        return true;
    case cmd::GoTo:
        RunGoTo();
        return true;
    default:
        return false;
    }
}

void NavigationRegistration::ShowPrimaryServices() {
    // The command names the service's main screen, not the window of lists.
    if (m_environment.showMainFormRoom)
        m_environment.showMainFormRoom();
}

// A navigator that is open but has no tree is treated like none at all, and both lead to the
// script. The cast gives null for a null document, so an empty template needs no test of its own.
void NavigationRegistration::OpenNavigator() {
    // A tree already fetched is brought forward as it is, not asked again.
    if (auto* navigator = dynamic_cast<CExplorerDoc*>(m_explorer->FirstDocument());
        navigator && navigator->HasTree()) {
        // When the tree is there but no view is attached, the method returns without running the
        // script.
        if (DocumentView* view = navigator->FirstView())
            view->ActivateFrame(ShowCommand::Normal);
        return;
    }
    m_environment.context.scripts.ExecuteCommands(NavigatorScript);
}

// The dialog is built anew for each command, so the favourites are read from the file again every
// time.
void NavigationRegistration::RunFavourites() {
    FavouritesDialog dialog(m_environment.clientDirectory, m_environment.context.sender,
                            m_environment.prompts, m_environment.dialogParent);
    dialog.exec();
}

void NavigationRegistration::RunGoTo() {
    GoToDialog dialog(m_environment.context.sender, m_environment.dialogParent);
    dialog.exec();
}

std::unique_ptr<NavigationRegistration> RegisterNavigation(NavigationEnvironment environment) {
    return std::make_unique<NavigationRegistration>(std::move(environment));
}

} // namespace vnt

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "forms/documents/NavigationContext.h"
#include "forms/model/TargetKind.h"
#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"

class QMdiArea;
class QWidget;

namespace vnt {

class CDocTemplate;
class CDocument;
class Prompts;

// What the navigation windows need from the composition root; everything
// referenced outlives the registration.
struct NavigationEnvironment {
    QMdiArea& area;
    MessageQueue& queue;
    NavigationContext context;
    Prompts& prompts;
    std::filesystem::path clientDirectory;
    // The owner of the favourites and go-to dialogs.
    QWidget* dialogParent = nullptr;
    // "Servizi primari": brings the room of the main form forward, shown
    // normal, when online and there is one. May be empty.
    std::function<void()> showMainFormRoom;
};

// The primary services and navigator window kinds (templates 7 and 6, with
// their frames and views) and the menu commands "&Servizi primari",
// "&Navigatore...", "&Lista preferiti..." and "&Vai a...". Created once by
// the composition root and put on the command route; it closes its
// documents when it goes.
class NavigationRegistration final : public CommandTarget {
public:
    explicit NavigationRegistration(NavigationEnvironment environment);
    ~NavigationRegistration() override;
    NavigationRegistration(const NavigationRegistration&) = delete;
    NavigationRegistration& operator=(const NavigationRegistration&) = delete;

    CDocTemplate& PrimaryTemplate() { return *m_primary; }
    CDocTemplate& ExplorerTemplate() { return *m_explorer; }

    // For kinds 5 and 7: the open document or a new visible one (the
    // interpreter's GetDocumentOf); none for other kinds or when it cannot open.
    CDocument* GetDocumentOf(TargetKind kind);

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

    void ShowPrimaryServices();
    void OpenNavigator();
    void RunFavourites();
    void RunGoTo();

private:
    class Frames;

    NavigationEnvironment m_environment;
    std::unique_ptr<Frames> m_primaryFrames;
    std::unique_ptr<Frames> m_explorerFrames;
    std::unique_ptr<CDocTemplate> m_primary;
    std::unique_ptr<CDocTemplate> m_explorer;
};

// Registers the navigation window kinds and commands (the composition root's call).
std::unique_ptr<NavigationRegistration> RegisterNavigation(NavigationEnvironment environment);

} // namespace vnt

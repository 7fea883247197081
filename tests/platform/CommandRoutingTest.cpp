/*
 * Checks in which order a command is offered to the active view, its document, the main frame and
 * the application, and where that search stops. The fake targets write each question as "name?id"
 * and each execution as "name!id" into one shared journal, so a test can compare the whole route
 * as a list of strings. Executing a command first asks along the same route, then runs it on the
 * target that claimed it, provided the claim is enabled.
 */
#include "platform/CommandRouter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Document.h"
#include "platform/DocumentView.h"

namespace vnt {
namespace {

using Journal = std::vector<std::string>;

// Claims the commands it is given, each enabled or not, and notes every
// question and every command that reaches it.
class ClaimingTarget {
public:
    // The journal is kept by reference, so it must outlive the target.
    ClaimingTarget(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void Claim(std::uint32_t id, bool enabled, std::string text = {}) {
        // Claiming the same id again replaces the earlier claim.
        claims[id] = {enabled, std::move(text)};
    }

    bool Update(CommandState& state) {
        journal.push_back(name + "?" + std::to_string(state.Id()));
        const auto found = claims.find(state.Id());
        if (found == claims.end())
            return false;
        state.Enable(found->second.first);
        if (!found->second.second.empty())
            state.SetText(found->second.second);
        // A disabled claim also returns true: claiming ends the search, while the enabled flag
        // travels separately in the state.
        return true;
    }
    bool Command(std::uint32_t id) {
        journal.push_back(name + "!" + std::to_string(id));
        // The enabled flag is not consulted here, so a disabled command that got this far would
        // count as handled. Refusing it is left to the router.
        return claims.count(id) != 0;
    }

    std::string name;
    Journal& journal;
    std::map<std::uint32_t, std::pair<bool, std::string>> claims;
};

// The recording code lives in ClaimingTarget, and this class and the two below only forward the
// virtual calls to it, so one implementation serves three different bases.
class Target final : public CommandTarget, public ClaimingTarget {
public:
    using ClaimingTarget::ClaimingTarget;
    bool OnCommand(std::uint32_t id) override { return Command(id); }
    bool OnUpdateCommand(CommandState& state) override { return Update(state); }
};

class RoutedDocument final : public CDocument, public ClaimingTarget {
public:
    using ClaimingTarget::ClaimingTarget;
    bool OnCommand(std::uint32_t id) override { return Command(id); }
    bool OnUpdateCommand(CommandState& state) override { return Update(state); }
};

class RoutedView final : public DocumentView, public ClaimingTarget {
public:
    using ClaimingTarget::ClaimingTarget;
    bool OnCommand(std::uint32_t id) override { return Command(id); }
    bool OnUpdateCommand(CommandState& state) override { return Update(state); }
    void OnUpdate(std::intptr_t, CObject*) override {}
    void ActivateFrame(ShowCommand) override {}
    void DestroyFrame() override { Detach(); }
};

class CommandRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.AddView(view);
        // The router gets a callback instead of a pointer, so a test can change the active view
        // after the setup and the next route follows it.
        router.SetActiveViewSource([this]() -> DocumentView* { return active; });
    }
    // Declared before the targets that refer to it, and therefore destroyed after them. The router
    // comes last for the same reason, as it is given pointers to frame and application.
    Journal journal;
    RoutedDocument document{"doc", journal};
    RoutedView view{"view", journal};
    Target frame{"frame", journal};
    Target application{"app", journal};
    DocumentView* active = &view;
    CommandRouter router{&frame, &application};
};

TEST_F(CommandRoutingTest, AsksViewDocumentFrameThenApplication) {
    CommandState state(57664);
    EXPECT_FALSE(router.Update(state));
    EXPECT_EQ(journal, (Journal{"view?57664", "doc?57664", "frame?57664", "app?57664"}));
    EXPECT_FALSE(state.IsEnabled()) << "a command nobody claims is disabled";
}

TEST_F(CommandRoutingTest, TheFirstClaimDecidesAndTheRestIsNotAsked) {
    document.Claim(32804, false);
    frame.Claim(32804, true);
    CommandState state(32804);
    EXPECT_TRUE(router.Update(state));
    EXPECT_FALSE(state.IsEnabled());
    // The document's disabled claim wins over the enabled one of the frame, which is never asked.
    EXPECT_EQ(journal, (Journal{"view?32804", "doc?32804"}));
}

TEST_F(CommandRoutingTest, TextAndCheckTravelWithTheState) {
    application.Claim(32774, true, "Co&nnetti\tCtrl+N");
    CommandState state(32774);
    ASSERT_TRUE(router.Update(state));
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_EQ(state.Text(), std::optional<std::string>("Co&nnetti\tCtrl+N"));
    // The target sets no check mark, and that must stay distinct from an explicit "unchecked".
    EXPECT_FALSE(state.Check().has_value());
}

TEST_F(CommandRoutingTest, ExecuteRunsOnTheClaimingTargetOnly) {
    frame.Claim(32806, true);
    EXPECT_TRUE(router.Execute(32806));
    // The questions end at the frame, so the application is not asked, and only the frame receives
    // the command itself.
    EXPECT_EQ(journal, (Journal{"view?32806", "doc?32806", "frame?32806", "frame!32806"}));
}

TEST_F(CommandRoutingTest, DisabledOrUnclaimedCommandsAreRefused) {
    frame.Claim(32774, false); // "Connetti" while online, say from its shortcut
    EXPECT_FALSE(router.Execute(32774));
    // Two different refusals: 32774 is claimed but disabled, 1 is claimed by nobody. The loop
    // below shows that neither reached a target as a command.
    EXPECT_FALSE(router.Execute(1));
    for (const auto& line : journal)
        EXPECT_EQ(line.find('!'), std::string::npos) << line;
}

TEST_F(CommandRoutingTest, WithoutAnActiveViewTheRouteStartsAtTheMainFrame) {
    active = nullptr;
    EXPECT_EQ(router.Route(), (std::vector<CommandTarget*>{&frame, &application}));
    active = &view;
    EXPECT_EQ(router.Route(), (std::vector<CommandTarget*>{&view, &document, &frame, &application}));
    // The view remains the active one but has lost its document, so the route keeps the view and
    // goes straight on to the frame.
    document.RemoveView(view);
    EXPECT_EQ(router.Route(), (std::vector<CommandTarget*>{&view, &frame, &application}))
        << "a view without document";
}

} // namespace
} // namespace vnt

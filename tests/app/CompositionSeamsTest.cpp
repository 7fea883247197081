#include <gtest/gtest.h>

#include <fstream>

#include "ShellFixture.h"
#include "app/InterpreterSlot.h"
#include "platform/CommandIds.h"
#include "platform/CommandTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/StringIds.h"

namespace vnt::testing {
namespace {

// The shell's seams that the composition root fills: templates registered in
// table order, command targets ahead of the frame's fallback, the
// interpreter that arrives after start-up.
class CompositionSeamsTest : public ShellFixture {
protected:
    // The settings are written before Start so that the shell comes up with a known user.
    void SetUp() override {
        std::ofstream(directories.SettingsFile()) << "[User]\nUsername=demo\n";
        Start();
    }

    // The factory makes a new document at each call, so templates sharing this code never share a
    // document.
    static CDocTemplate::DocumentFactory Documents() {
        return [] { return std::make_unique<CDocument>(); };
    }
    CDocTemplate rooms{ids::RoomTemplate, 1, "Room", Documents()};
    CDocTemplate navigator{ids::ExplorerTemplate, 7, "Girovia", Documents()};
    CDocTemplate primary{ids::PrimaryTemplate, 5, "Servizi", Documents()};
};

TEST_F(CompositionSeamsTest, TemplatesTakeTheirTableRowsWhateverTheOrderGiven) {
    EXPECT_TRUE(app.RegisterDocumentTemplate(primary));
    EXPECT_TRUE(app.RegisterDocumentTemplate(rooms));
    EXPECT_TRUE(app.RegisterDocumentTemplate(navigator));
    // Compared by address: the app lists the caller's own templates, not copies of them.
    EXPECT_EQ(app.DocumentTemplates(), (std::vector<CDocTemplate*>{&rooms, &navigator, &primary}));
    EXPECT_TRUE(app.IsTemplateRegistered(DocumentKind::Navigator));
    EXPECT_FALSE(app.IsTemplateRegistered(DocumentKind::Mailbox));
}

TEST_F(CompositionSeamsTest, TemplatesWithoutARowOrARowTakenAreRefused) {
    // The id and the kind come from different rows: in the fixture PrimaryTemplate goes with 5,
    // and 7 goes with ExplorerTemplate.
    CDocTemplate wrongKind{ids::PrimaryTemplate, 7, "Servizi", Documents()};
    CDocTemplate second{ids::RoomTemplate, 1, "Room", Documents()};
    EXPECT_FALSE(app.RegisterDocumentTemplate(wrongKind));
    EXPECT_TRUE(app.RegisterDocumentTemplate(rooms));
    // Its row is held by rooms. The refusal leaves that one in place, so the count stays at 1.
    EXPECT_FALSE(app.RegisterDocumentTemplate(second));
    EXPECT_EQ(app.RegisteredTemplateCount(), 1u);
}

// A kind without a registered template gives null. For a registered one the first call opens a
// document and the second finds it again, so the template holds one document and not two.
TEST_F(CompositionSeamsTest, GetDocumentOfGivesTheFirstDocumentOrOpensOne) {
    app.RegisterDocumentTemplate(primary);
    EXPECT_EQ(app.GetDocumentOf(DocumentKind::Mailbox), nullptr);
    CDocument* opened = app.GetDocumentOf(DocumentKind::PrimaryServices);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(app.GetDocumentOf(DocumentKind::PrimaryServices), opened);
    EXPECT_EQ(primary.Documents().size(), 1u);
    app.UnregisterDocumentTemplates();
    EXPECT_EQ(app.GetDocumentOf(DocumentKind::PrimaryServices), nullptr);
}

// Claims one command, enabled as the test says, and counts its runs.
class OneCommand final : public CommandTarget {
public:
    explicit OneCommand(std::uint32_t id) : m_id(id) {}
    // False leaves the command to others; true claims it, even when it is claimed as disabled.
    bool OnUpdateCommand(CommandState& state) override {
        if (state.Id() != m_id)
            return false;
        state.Enable(enabled);
        return true;
    }
    bool OnCommand(std::uint32_t id) override {
        // The comparison adds 1 for a matching id and 0 for another.
        runs += id == m_id;
        return id == m_id;
    }
    bool enabled = true;
    int runs = 0;

private:
    std::uint32_t m_id;
};

TEST_F(CompositionSeamsTest, ClaimedCommandRunsOnItsTargetInsteadOfTheFallback) {
    OneCommand primaryServices(cmd::PrimaryServices);
    frame->AddCommandTarget(primaryServices);
    frame->OnCommand(cmd::PrimaryServices);
    EXPECT_EQ(primaryServices.runs, 1);
    EXPECT_TRUE(prompts.shown.empty());

    primaryServices.enabled = false;
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::PrimaryServices));
    frame->OnCommand(cmd::PrimaryServices);
    EXPECT_EQ(primaryServices.runs, 1);
    EXPECT_TRUE(prompts.shown.empty()) << "a disabled command says nothing";

    EXPECT_TRUE(frame->IsClaimed(cmd::PrimaryServices));
    frame->RemoveCommandTarget(primaryServices);
    EXPECT_FALSE(frame->IsClaimed(cmd::PrimaryServices));
    frame->OnCommand(cmd::PrimaryServices);
    EXPECT_EQ(primaryServices.runs, 1);
    EXPECT_TRUE(prompts.shown.empty());
}

// A request is completed from this callback, so a script that nobody can run must still be
// reported as finished, or its request would stay open.
TEST_F(CompositionSeamsTest, InterpreterSlotCompletesUnrunUntilOneIsSetAndAfterItIsCleared) {
    InterpreterSlot slot;
    int finished = 0;
    EXPECT_FALSE(slot.Interprets());
    slot.RunAnswer("GO MAIN_FORM\n", {{0, "x"}}, [&] { ++finished; });
    EXPECT_EQ(finished, 1);

    slot.Set(&interpreter);
    EXPECT_TRUE(slot.Interprets());
    slot.RunAnswer("GO CINEMA\n", {{1, "y"}}, [&] { ++finished; });
    ASSERT_EQ(interpreter.scripts, std::vector<std::string>{"GO CINEMA\n"});
    EXPECT_EQ(interpreter.dataBlocks, (std::vector<AnswerDataBlocks>{{{1, "y"}}}));
    // Still 1: once an interpreter is set, it decides when the script is done and the slot no
    // longer calls back itself.
    EXPECT_EQ(finished, 1);
    interpreter.FinishAll();
    EXPECT_EQ(finished, 2);

    // Clearing restores the first behaviour: the callback comes at once and the interpreter gets
    // no second script.
    slot.Set(nullptr);
    slot.Run("RETRIEVEMAIL\n", [&] { ++finished; });
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(interpreter.scripts.size(), 1u);
}

} // namespace
} // namespace vnt::testing

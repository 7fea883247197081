/*
 * Checks the test double that answers message boxes, file dialogs and font dialogs without a user.
 * A test queues answers first; each prompt takes the next one of its kind, and once none is left
 * the choice set by SetDefault decides. Requests are recorded either way, and UnscriptedCount
 * tells how many message boxes and file dialogs fell back on the default.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

MessageBoxRequest Box(std::string text, PromptButtons buttons = PromptButtons::Ok) {
    MessageBoxRequest request;
    request.title = "Avviso da Varneta";
    request.text = std::move(text);
    request.icon = PromptIcon::Exclamation;
    request.buttons = buttons;
    return request;
}

TEST(ScriptedPromptsTest, ScriptedAnswersAreUsedInOrderAndEveryBoxIsRecorded) {
    ScriptedPrompts prompts;
    prompts.ScriptAnswer(PromptAnswer::No);
    prompts.ScriptAnswer(PromptAnswer::Yes);
    EXPECT_EQ(prompts.ShowMessage(Box("primo", PromptButtons::YesNo)), PromptAnswer::No);
    EXPECT_EQ(prompts.ShowMessage(Box("secondo", PromptButtons::YesNo)), PromptAnswer::Yes);
    EXPECT_TRUE(prompts.ScriptUsedUp());
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, "primo");
    EXPECT_EQ(prompts.Messages()[1].title, "Avviso da Varneta");
    EXPECT_EQ(prompts.Messages()[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompts.UnscriptedCount(), 0);
}

struct DefaultCase {
    PromptButtons buttons;
    ScriptedPrompts::Default fallback;
    PromptAnswer expected;
};

class UnscriptedDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(UnscriptedDefaultTest, TakesTheChoiceTheButtonsOffer) {
    ScriptedPrompts prompts;
    prompts.SetDefault(GetParam().fallback);
    EXPECT_EQ(prompts.ShowMessage(Box("?", GetParam().buttons)), GetParam().expected);
    EXPECT_EQ(prompts.UnscriptedCount(), 1);
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

using Default = ScriptedPrompts::Default;
// Default::Ok picks the agreeing button on offer: Ok, Yes or Retry. Default::Cancel picks Cancel
// where there is one, No for YesNo, and Ok when that is the sole button.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UnscriptedDefaultTest,
    ::testing::Values(DefaultCase{PromptButtons::Ok, Default::Ok, PromptAnswer::Ok},
                      DefaultCase{PromptButtons::Ok, Default::Cancel, PromptAnswer::Ok},
                      DefaultCase{PromptButtons::OkCancel, Default::Ok, PromptAnswer::Ok},
                      DefaultCase{PromptButtons::OkCancel, Default::Cancel, PromptAnswer::Cancel},
                      DefaultCase{PromptButtons::YesNo, Default::Ok, PromptAnswer::Yes},
                      DefaultCase{PromptButtons::YesNo, Default::Cancel, PromptAnswer::No},
                      DefaultCase{PromptButtons::YesNoCancel, Default::Cancel, PromptAnswer::Cancel},
                      DefaultCase{PromptButtons::RetryCancel, Default::Ok, PromptAnswer::Retry}));

TEST(ScriptedPromptsTest, FileDialogsTakeScriptedPathsOrCancel) {
    ScriptedPrompts prompts;
    prompts.ScriptPath(std::string("/tmp/a.txt"));
    // An empty optional is itself a scripted answer, meaning the user cancelled, so it does not
    // count as unscripted.
    prompts.ScriptPath(std::nullopt);
    FileDialogRequest request;
    request.title = "Apri file";
    request.filters = {{"File di testo", "*.txt;*.doc"}};
    EXPECT_EQ(prompts.OpenFile(request), std::optional<std::string>("/tmp/a.txt"));
    // Open and save dialogs draw on the same queue of paths: the first entry went to OpenFile, the
    // second comes here.
    EXPECT_EQ(prompts.SaveFile(request), std::nullopt);
    ASSERT_EQ(prompts.OpenDialogs().size(), 1u);
    EXPECT_EQ(prompts.OpenDialogs()[0].filters[0].patterns, "*.txt;*.doc");
    EXPECT_EQ(prompts.SaveDialogs().size(), 1u);

    prompts.SetDefault(Default::Cancel);
    request.initialPath = "/tmp/b.txt";
    EXPECT_EQ(prompts.OpenFile(request), std::nullopt) << "unscripted and cancelling";
    prompts.SetDefault(Default::Ok);
    EXPECT_EQ(prompts.OpenFile(request), std::optional<std::string>("/tmp/b.txt"))
        << "accepts what was proposed";
    // The two calls with queued paths are left out; the two after them, one cancelled and one
    // accepted, make 2.
    EXPECT_EQ(prompts.UnscriptedCount(), 2);
}

TEST(ScriptedPromptsTest, FontDialogAnswersScriptedFontOrTheInitialOne) {
    ScriptedPrompts prompts;
    prompts.ScriptFont(FontChoice{"Arial", 12, true, false});
    const FontChoice initial{"Courier New", 10, false, false};
    const auto chosen = prompts.ChooseFont(initial);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->faceName, "Arial");
    EXPECT_TRUE(chosen->bold);
    // The queue is empty now and no default has been set, so the initial font comes back as if the
    // user had accepted it.
    const auto unscripted = prompts.ChooseFont(initial);
    ASSERT_TRUE(unscripted);
    EXPECT_EQ(unscripted->faceName, "Courier New");
    prompts.SetDefault(Default::Cancel);
    EXPECT_FALSE(prompts.ChooseFont(initial));
    // Counts the cancelled dialog too: scripted, accepted and cancelled make 3.
    EXPECT_EQ(prompts.FontDialogs().size(), 3u);
}

} // namespace
} // namespace vnt

/*
 * Checks how a file finds its viewer: an extension or format code and the matching setting lead to
 * an internal window, an external program or a message. The fixture joins real FileViewers and
 * settings on a temporary VNT.INI with fakes that log what was opened, started or shown, and the
 * tests compare those logs. The remaining tests work without the fixture, on the launcher that
 * starts real processes, the text reader and the format table.
 */
#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "viewers/ExternalProgram.h"
#include "viewers/FileFormats.h"
#include "viewers/FileViewers.h"
#include "viewers/TextFile.h"
#include "viewers/ViewerWindows.h"

namespace vnt {
namespace {

// Puts the kind of window and the path into one string, so a single comparison covers the viewer,
// its argument and the order of calls.
class RecordingWindows final : public ViewerWindows {
public:
    void OpenPictureViewer(const std::string& path) override { opened.push_back("picture " + path); }
    void OpenTextViewer(const std::string& path) override { opened.push_back("text " + path); }
    void OpenForumMessageFile(const std::string& path) override { opened.push_back("forum " + path); }
    void OpenMailMessageFile(const std::string& path) override { opened.push_back("mail " + path); }
    std::optional<std::string> EditBrowserPreferences() override {
        opened.push_back("browser preferences");
        return browser;
    }
    std::vector<std::string> opened;
    // What the preferences dialog answers; unset, as at the start, means no browser was given.
    std::optional<std::string> browser;
};

class RecordingLauncher final : public ProgramLauncher {
public:
    bool Start(const std::vector<std::string>& arguments) override {
        started.push_back(arguments);
        return starts;
    }
    std::vector<std::vector<std::string>> started;
    // Set to false to imitate a program that cannot be started; the arguments are logged all the
    // same.
    bool starts = true;
};

class FileViewersTest : public ::testing::Test {
protected:
    void SetViewer(const char* key, const char* value) {
        settings.Profile().WriteString("Viewers", key, value);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : prompts.Messages())
            texts.push_back(message.text);
        return texts;
    }

    // The order of the members matters: the folder must exist before settings takes a path in it,
    // and viewers comes last because it is built from the four before it.
    test::TempDirectory dir;
    OSettings settings{ProfileFile(dir.File("VNT.INI")), nullptr};
    ScriptedPrompts prompts;
    RecordingWindows windows;
    RecordingLauncher launcher;
    FileViewers viewers{settings, prompts, windows, launcher, NoWindow};
};

TEST_F(FileViewersTest, ExtensionsInEitherLetterCaseReachTheirInternalViewer) {
    // The odd spelling checks that the value is matched without regard to letter case, like the
    // extensions below.
    SetViewer("Text", "iNtErNaL");
    // Also covers TGA, whose table row uses the Gif setting. MSG and MAI reach their windows with
    // no setting made here.
    SetViewer("Gif", "Internal");
    SetViewer("JPEG", "internal");
    SetViewer("PCX", "Internal");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"TXT", "text"},    {"txt", "text"},    {"TGA", "picture"}, {"dib", "picture"}, {"gif", "picture"},
        {"Jpg", "picture"}, {"PCX", "picture"}, {"msg", "forum"},   {"MAI", "mail"}};
    for (const auto& [extension, viewer] : cases) {
        windows.opened.clear();
        viewers.ViewFileByExtension("/f." + extension, extension);
        EXPECT_EQ(windows.opened, std::vector<std::string>{viewer + " /f." + extension}) << extension;
    }
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(FileViewersTest, RefusalsSayWhy) {
    // Even set to Internal, RTF has no internal viewer, which gives the third message. Unknown
    // extensions and unknown codes are refused with different texts.
    SetViewer("RTF", "Internal");
    viewers.ViewFileByExtension("/f.zip", "zip");
    viewers.ViewFileByExtension("/f", "");
    viewers.ViewFileByFormat("/f.rtf", 11);
    viewers.ViewFileByFormat("/f", 6);
    viewers.ViewFileByFormat("/f", 25);
    const std::string unsupported =
        "Formato di visualizzazione non supportato da questo client.\nSe ne consiglia l'aggiornamento";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Formato non riconosciuto!", "Formato non riconosciuto!",
                                                 "Formato non ancora supportato.\nUsa un viewer esterno",
                                                 unsupported, unsupported}));
    EXPECT_TRUE(windows.opened.empty());
}

TEST_F(FileViewersTest, FractalWithoutSettingDoesNothingAtAll) {
    SetViewer("Fractal", "Internal");
    // Unlike the refusals above, this case ends without a message.
    viewers.ViewFileByFormat("/f.fif", 15);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(FileViewersTest, UnsetSettingAsksForTheBrowserInsteadOfShowing) {
    viewers.ViewFileByExtension("/doc.pdf", "PDF");
    EXPECT_EQ(windows.opened, std::vector<std::string>{"browser preferences"});
    EXPECT_TRUE(launcher.started.empty());
    // With an answer from the dialog, the choice is stored as the HTML viewer, but the call that
    // asked still starts nothing.
    windows.browser = "/usr/bin/browser";
    viewers.ViewFileByFormat("", 12);
    EXPECT_EQ(settings.GetViewer("HTML"), "/usr/bin/browser");
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(FileViewersTest, ExternalProgramGetsThePathAsOneArgument) {
    // The quotes keep a program path with a space together. The empty file path adds no argument,
    // so only two are expected.
    SetViewer("HTML", "\"/opt/my browser/run\" --new-window");
    viewers.ViewFileByFormat("", 12);
    // Without quotes the setting is split at its spaces and the semicolon is just another
    // argument. The file path is appended whole, with its own space and semicolon.
    SetViewer("BMP", "viewer ; touch pwned");
    viewers.ViewFileByExtension("/files/a b;c.bmp", "bmp");
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"/opt/my browser/run", "--new-window"}));
    EXPECT_EQ(launcher.started[1],
              (std::vector<std::string>{"viewer", ";", "touch", "pwned", "/files/a b;c.bmp"}));

    // The earlier starts succeeded without a message, so exactly one is expected after this
    // failure.
    launcher.starts = false;
    viewers.ViewFileByExtension("/f.bmp", "BMP");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // \xE8 is an accented e in Windows-1252; the space after it ends the hex escape.
    EXPECT_EQ(
        prompts.Messages()[0].text,
        "Non \xE8 stato possibile attivare il visualizzatore esterno.\nVerificate che le impostazioni siano "
        "corrette.");
}

TEST(SpawnLauncherTest, NoShellSeesTheSettingOrThePath) {
    test::TempDirectory dir;
    // A shell would split this name at the space and the semicolon; passed as one argument, it
    // becomes a single file.
    const std::string marker = (dir.Path() / "a b; touch pwned").string();
    const auto arguments = SplitViewerSetting("/usr/bin/touch");
    ASSERT_TRUE(arguments);
    std::vector<std::string> withPath = *arguments;
    withPath.push_back(marker);
    SpawnLauncher launcher;
    ASSERT_TRUE(launcher.Start(withPath));
    // /bin/true ignores its arguments, so the second file could appear only if a shell acted on
    // the semicolon.
    ASSERT_TRUE(launcher.Start({"/bin/true", ";", "touch", (dir.Path() / "pwned").string()}));
    // The children run on their own; looking for the files before they have ended would prove
    // nothing.
    launcher.WaitForChildren();
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned"));
    // A missing program has to show in the result of Start itself, since FileViewers bases its
    // message on it.
    EXPECT_FALSE(launcher.Start({(dir.Path() / "no-such-program").string()}));
}

TEST(TextFileTest, FilesOf32767BytesOrMoreAreRefused) {
    test::TempDirectory dir;
    // Both sides of the limit: 32766 bytes are read in full, one more is refused with a code of
    // its own.
    EXPECT_EQ(ReadTextForViewer(dir.Write("a.txt", std::string(32766, 'a'))).text.size(), 32766u);
    EXPECT_EQ(ReadTextForViewer(dir.Write("b.txt", std::string(32767, 'b'))).refusal, 10013u);
    EXPECT_EQ(ReadTextForViewer(dir.File("missing.txt")).refusal, 10014u);
    // A folder is refused with the same code as a missing file.
    EXPECT_EQ(ReadTextForViewer(dir.Path()).refusal, 10014u);
}

TEST(FileFormatsTest, TableRowsByCodeAndExtension) {
    EXPECT_EQ(FormatOfExtension("tga")->setting, std::string("Gif"));
    EXPECT_EQ(FormatOfExtension("DIB")->code, 20);
    // RTF is known by its code but not by its extension.
    EXPECT_FALSE(FormatOfExtension("RTF"));
    EXPECT_EQ(FormatOfCode(11)->setting, std::string("RTF"));
    // Codes 6 and 25 have no row, which is why RefusalsSayWhy expects the unsupported message for
    // them.
    EXPECT_FALSE(FormatOfCode(6));
    EXPECT_FALSE(FormatOfCode(25));
}

} // namespace
} // namespace vnt

/*
 * Checks how the path of an attachment is reduced to its file name and how a path written on a
 * Windows machine is matched to a file in the client directory. The parameterized test builds a
 * small directory tree for each case and expects either the file found there or the path
 * unchanged.
 */
#include <gtest/gtest.h>

#include "mail/MailAttachmentPath.h"
#include "platform/Directories.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

TEST(AttachmentFileName, IsTheLastComponentOfEitherKindOfPath) {
    EXPECT_EQ(AttachmentFileName("C:\\VARNETA\\DLOAD\\X.DOC"), "X.DOC");
    EXPECT_EQ(AttachmentFileName("/home/anna/x.doc"), "x.doc");
    EXPECT_EQ(AttachmentFileName("x.doc"), "x.doc");
    EXPECT_EQ(AttachmentFileName(""), "");
}

struct LocalCase {
    const char* name;
    // A leading "@" stands for the temporary directory, whose path is not known when the cases are
    // written.
    std::string path;
    const char* found; // below the client directory, or nullptr when the path stays
};

class LocalAttachmentPathTest : public testing::TestWithParam<LocalCase> {};

TEST_P(LocalAttachmentPathTest, FindsTheFileOfTheCopiedFolderOrKeepsThePath) {
    test::TempDirectory temp;
    // The same file name exists in DLOAD and in the client root, so a result shows which folder
    // was matched. The third file lies beside the client directory and must not be reached.
    temp.Write("client/DLOAD/RELAZIONE.DOC", "x");
    temp.Write("client/RELAZIONE.DOC", "x");
    temp.Write("outside.doc", "x");
    const Directories directories(temp.Path() / "windows", temp.Path() / "client", "vnt");
    std::string path = GetParam().path;
    if (path.rfind("@", 0) == 0)
        path = (temp.Path() / path.substr(1)).string();
    const std::string expected =
        GetParam().found ? (temp.Path() / "client" / GetParam().found).string() : path;
    EXPECT_EQ(LocalAttachmentPath(directories, path), expected);
}

// The result uses the spelling on disk, even for a lower-case path. In the parent_parts case,
// going up one level from the client directory would reach the existing outside.doc, yet the path
// stays as given.
INSTANTIATE_TEST_SUITE_P(
    Paths, LocalAttachmentPathTest,
    testing::Values(LocalCase{"windows_path_into_the_client_folder", "C:\\VARNETA\\DLOAD\\RELAZIONE.DOC",
                              "DLOAD/RELAZIONE.DOC"},
                    LocalCase{"any_letter_case", "c:\\varneta\\dload\\relazione.doc", "DLOAD/RELAZIONE.DOC"},
                    LocalCase{"no_drive", "\\DLOAD\\RELAZIONE.DOC", "DLOAD/RELAZIONE.DOC"},
                    // A file name alone is not enough to claim a file of the client directory.
                    LocalCase{"another_folder_of_windows", "C:\\DOCUMENTI\\RELAZIONE.DOC", nullptr},
                    LocalCase{"parent_parts_never_leave", "C:\\VARNETA\\..\\..\\outside.doc", nullptr},
                    LocalCase{"a_path_of_this_machine_stays", "@outside.doc", nullptr},
                    LocalCase{"missing_file_stays", "C:\\VARNETA\\DLOAD\\ALTRO.DOC", nullptr},
                    LocalCase{"none", "", nullptr}),
    [](const testing::TestParamInfo<LocalCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt

// The reference files read exactly as their listings say, and replaying the
// edits that built them through our writer gives the same trees.

#include <filesystem>
#include <gtest/gtest.h>

#include "EditScript.h"
#include "ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

using test::ReferenceCfb;

class ReferenceFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceFile, ListsExactlyAsItsListing) {
    const std::string name = GetParam();
    const std::string stem = name.substr(0, name.find('.'));
    EXPECT_EQ(test::ListingOf(ReferenceCfb(name)), test::ReadText(ReferenceCfb(stem + ".listing.txt")));
}

INSTANTIATE_TEST_SUITE_P(Cfb, ReferenceFile,
                         ::testing::Values("sample.cfb", "sample_del.cfb", "sample_grow.cfb",
                                           "gsf_written.cfb", "store_sample.stg"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The tool prints the same listing, so any file compares with a diff; a damaged one fails with the reason.
TEST(CfbList, PrintsTheListingAndRefusesADamagedFile) {
    const std::string tool = std::string(VNT_BINARY_DIR) + "/bin/cfb-list ";
    auto listed = test::RunCommand(tool + ReferenceCfb("sample_grow.cfb"));
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.text, test::ReadText(ReferenceCfb("sample_grow.listing.txt")));

    test::TempDirectory folder;
    const std::filesystem::path cut = folder.File("cut.cfb");
    std::filesystem::copy_file(ReferenceCfb("sample.cfb"), cut);
    std::filesystem::permissions(cut, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::resize_file(cut, 20000);
    auto refused = test::RunCommand(tool + cut.string() + " 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.text.find("cut.cfb: at offset "), std::string::npos) << refused.text;
}

struct Replay {
    const char* name;
    const char* start;  // reference file edited in place, or none for a new file
    const char* script; // the edit script's stem
    const char* listing;
};

class ScriptReplayed : public ::testing::TestWithParam<Replay> {};

// The reference folder keeps each edit script as the one file of its stem
// that is neither a compound file nor a listing.
std::string EditScriptPath(std::string_view stem) {
    for (const auto& entry : std::filesystem::directory_iterator(ReferenceCfb(""))) {
        const std::filesystem::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (path.stem() == stem && extension != ".cfb" && extension != ".stg" && extension != ".txt")
            return path.string();
    }
    return ReferenceCfb(std::string(stem));
}

// The writer's tree (names, order of siblings, sizes, bytes) matches the
// reference implementation's; only the header, a matter of layout, may differ.
TEST_P(ScriptReplayed, GivesTheReferenceTree) {
    const Replay& replay = GetParam();
    test::TempDirectory folder;
    const std::filesystem::path path = folder.File("replayed.cfb");
    if (replay.start[0] != '\0') {
        std::filesystem::copy_file(ReferenceCfb(replay.start), path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    {
        auto file = replay.start[0] != '\0' ? CompoundFile::Open(path, FileAccess::ReadWrite)
                                            : CompoundFile::Create(path);
        ASSERT_TRUE(file) << file.Error().Describe();
        auto replayed = test::ReplayEditScript(*file.Value(), test::ReadText(EditScriptPath(replay.script)));
        ASSERT_TRUE(replayed) << replayed.Error().Describe();
    }
    const std::string expected = test::ElementLines(test::ReadText(ReferenceCfb(replay.listing)));
    EXPECT_EQ(test::ElementLines(test::ListingOf(path)), expected);
    // In-place edits keep the other writer's trees of the storages they leave alone.
    auto olefile = test::OlefileLines(path, replay.start[0] == '\0');
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, test::ComparableLines(expected));
    auto gsf = test::GsfLines(path);
    ASSERT_EQ(gsf.status, 0) << gsf.text;
    EXPECT_EQ(gsf.text, test::ComparableLines(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cfb, ScriptReplayed,
    ::testing::Values(Replay{"sample_written", "", "sample", "sample.listing.txt"},
                      Replay{"store_written", "", "store_sample", "store_sample.listing.txt"},
                      Replay{"delete_in_place", "sample.cfb", "edit_delete", "sample_del.listing.txt"},
                      Replay{"grow_in_place", "sample.cfb", "edit_grow", "sample_grow.listing.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another writer's layout (libgsf's) edited in place: its sectors are reused and its tree rebuilt.
TEST(ScriptReplayed, EditsAFileOfAnotherWriter) {
    test::TempDirectory folder;
    const std::filesystem::path path = folder.File("gsf.cfb");
    std::filesystem::copy_file(ReferenceCfb("gsf_written.cfb"), path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    {
        auto file = CompoundFile::Open(path, FileAccess::ReadWrite);
        ASSERT_TRUE(file) << file.Error().Describe();
        ASSERT_TRUE(test::ReplayEditScript(*file.Value(), "delete\tForum A/Area 1/12\n"));
    }
    std::string expected = test::ElementLines(test::ReadText(ReferenceCfb("gsf_written.listing.txt")));
    const std::size_t removed = expected.find("stream\t/Forum A/Area 1/12\t");
    ASSERT_NE(removed, std::string::npos);
    expected.erase(removed, expected.find('\n', removed) + 1 - removed);
    EXPECT_EQ(test::ElementLines(test::ListingOf(path)), expected);
    auto olefile = test::OlefileLines(path, false);
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, test::ComparableLines(expected));
}

} // namespace
} // namespace vnt

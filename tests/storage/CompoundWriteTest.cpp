// The writer's behaviour: the lock, names, the move across the mini-stream
// cutoff, writes at a position, destroying, committing and the DIFAT of big
// files. Each file written is also read back by olefile.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#include "CompoundListing.h"
#include "EditScript.h"
#include "ExternalReaders.h"
#include "storage/CompoundFormat.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

using Kind = StorageError::Kind;

// Unwraps a result into the pointer that owns the file. A failure is recorded with its description
// but doesn't stop the test, and null comes back, so callers assert the pointer before they use
// it.
std::unique_ptr<CompoundFile> Made(StorageResult<std::unique_ptr<CompoundFile>> file) {
    EXPECT_TRUE(file) << (file ? "" : file.Error().Describe());
    return file ? std::move(file.Value()) : nullptr;
}

// olefile and our reader agree on every storage and stream of the file.
void ExpectOlefileAgrees(const std::filesystem::path& path) {
    // The listing below opens the path a second time, so callers let go of their own CompoundFile
    // first; a file still held for writing would answer Locked. A failed ASSERT here leaves only
    // this helper, and the calling test runs on.
    auto olefile = test::OlefileLines(path);
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, test::ComparableLines(test::ListingOf(path)));
}

// googletest builds one fixture object for each test. Locals of the test body, open files among
// them, are destroyed before m_folder is.
class CompoundWrite : public ::testing::Test {
protected:
    std::filesystem::path Path() const { return m_folder.File("test.cfb"); }
    test::TempDirectory m_folder;
};

// The content is committed before the second openers try, so the end of the test can tell a
// refused replacement from one that had already emptied the file.
TEST_F(CompoundWrite, ASecondOpenerFailsWhileTheFileIsHeldAndAReplacementLeavesItAlone) {
    auto file = Made(CompoundFile::Create(Path()));
    ASSERT_TRUE(file);
    const ElementId stream = file->CreateStream(CompoundFile::Root, "Index").Value();
    ASSERT_TRUE(file->Write(stream, 0, "kept"));
    ASSERT_TRUE(file->Commit());

    // The holder excludes readers as well as writers: asking for ReadOnly doesn't get around the
    // lock.
    for (FileAccess access : {FileAccess::ReadWrite, FileAccess::ReadOnly}) {
        auto second = CompoundFile::Open(Path(), access);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.Error().kind, Kind::Locked);
    }
    // Create has to meet the lock before it touches the content. Emptying the file first and
    // failing afterwards would lose "kept", which the last check reads back.
    auto replacement = CompoundFile::Create(Path());
    ASSERT_FALSE(replacement);
    EXPECT_EQ(replacement.Error().kind, Kind::Locked);

    // Destroying the object releases the lock; without this the reopening below would fail as the
    // openers above did.
    file.reset();
    auto reopened = Made(CompoundFile::Open(Path(), FileAccess::ReadWrite));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Read(reopened->OpenStream(CompoundFile::Root, "Index").Value(), 0, 100).Value(),
              "kept");
}

TEST_F(CompoundWrite, NamesAreCheckedAndComparedLengthFirstThenUpperCased) {
    auto file = Made(CompoundFile::Create(Path()));
    ASSERT_TRUE(file);
    // The empty name, the four forbidden characters and a name of 32 characters. The 31 characters
    // created below are the longest that fit, because the format's name field holds 32 UTF-16
    // units with the closing zero.
    for (const char* bad : {"", "a/b", "a\\b", "a:b", "a!b", "12345678901234567890123456789012"}) {
        auto made = file->CreateStream(CompoundFile::Root, bad);
        ASSERT_FALSE(made) << bad;
        EXPECT_EQ(made.Error().kind, Kind::InvalidName) << bad;
    }
    ASSERT_TRUE(file->CreateStream(CompoundFile::Root, "1234567890123456789012345678901"));
    // CP1252 in the API, UTF-16 in the file: e-grave and its capital are one name.
    const ElementId caffe = file->CreateStorage(CompoundFile::Root, "Caff\xE8").Value();
    EXPECT_EQ(file->OpenStorage(CompoundFile::Root, "CAFF\xC8").Value(), caffe);
    EXPECT_EQ(file->Info(caffe).Value().name, u"Caff\u00e8");
    // Names are unique among all children of a storage, whatever their kind: a stream can't take
    // the name of a storage, even in another case.
    auto twice = file->CreateStream(CompoundFile::Root, "caff\xE8");
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.Error().kind, Kind::AlreadyExists);
    // Opening looks for name and kind together, so a storage of that name counts as NotFound for
    // OpenStream, while creating the same stream gives AlreadyExists.
    auto wrongKind = file->OpenStream(CompoundFile::Root, "Caff\xE8");
    ASSERT_FALSE(wrongKind);
    EXPECT_EQ(wrongKind.Error().kind, Kind::NotFound);

    // Chosen so that other orders show. Plain alphabetical order would give a aaa B bb C, and
    // comparing raw codes would put B and C before a; length first, then upper case, gives a B C
    // bb aaa.
    for (const char* name : {"bb", "C", "aaa", "a", "B"})
        ASSERT_TRUE(file->CreateStream(caffe, name));
    ASSERT_TRUE(file->Commit());
    std::string order;
    for (const ElementInfo& child : file->List(caffe).Value())
        order += Utf16ToCp1252(child.name) + " ";
    EXPECT_EQ(order, "a B C bb aaa ");
    file.reset();
    ExpectOlefileAgrees(Path());
}

struct Reshaping {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::size_t first;    // bytes written first (and committed)
    const char* change;   // edit-script line applied to the stream "s" after
    std::size_t expected; // size after
};

class StreamReshaping : public ::testing::TestWithParam<Reshaping> {};

// Streams cross the cutoff both ways; olefile reads each by its size from the
// mini stream or from regular sectors, so a stream left on the wrong side reads wrong.
TEST_P(StreamReshaping, KeepsItsBytesAcrossTheCutoff) {
    const Reshaping& row = GetParam();
    test::TempDirectory folder;
    const std::filesystem::path path = folder.File("reshape.cfb");
    {
        auto file = Made(CompoundFile::Create(path));
        ASSERT_TRUE(file);
        // "other" has 300 bytes and so shares the mini stream with "s" whenever "s" is below the
        // cutoff. Moving "s" in or out must leave this neighbour's bytes alone.
        ASSERT_TRUE(test::ReplayEditScript(*file, "streamgen\tother\t300\t1\nstreamgen\ts\t" +
                                                      std::to_string(row.first) + "\t2\n"));
        // A separate replay, because each one ends in a commit: the change then meets a stream
        // already on disk, not one still being built.
        auto changed = test::ReplayEditScript(*file, row.change);
        ASSERT_TRUE(changed) << changed.Error().Describe();
    }
    auto file = Made(CompoundFile::Open(path, FileAccess::ReadOnly));
    ASSERT_TRUE(file);
    const ElementId stream = file->OpenStream(CompoundFile::Root, "s").Value();
    // Only the size is checked here. The bytes of "s" are compared at the end, through the SHA-256
    // that both listings carry.
    EXPECT_EQ(file->Size(stream).Value(), row.expected);
    EXPECT_EQ(file->Read(file->OpenStream(CompoundFile::Root, "other").Value(), 0, 1000).Value(),
              test::GeneratedBytes(300, 1));
    file.reset();
    ExpectOlefileAgrees(path);
}

// A stream of 4095 bytes belongs in the mini stream and one of 4096 in regular sectors, so the
// first two rows cross by a single byte each way. The last row passes through size 0, since
// streamgen empties an existing stream before it writes the 20 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cutoff, StreamReshaping,
    ::testing::Values(Reshaping{"mini_grows_to_exactly_4096", 4095, "appendgen\ts\t1\t3\n", 4096},
                      Reshaping{"regular_shrinks_to_4095", 4096, "setsize\ts\t4095\n", 4095},
                      Reshaping{"mini_grows_far", 100, "appendgen\ts\t70000\t4\n", 70100},
                      Reshaping{"regular_shrinks_to_mini", 70000, "setsize\ts\t3000\n", 3000},
                      Reshaping{"regular_shrinks_within_regular", 70000, "setsize\ts\t5000\n", 5000},
                      Reshaping{"mini_shrinks_to_empty", 3000, "setsize\ts\t0\n", 0},
                      Reshaping{"empty_grows_with_zeros", 0, "setsize\ts\t9000\n", 9000},
                      Reshaping{"replaced_smaller", 20000, "streamgen\ts\t20\t5\n", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompoundWrite, WritingPastTheEndFillsTheGapWithZerosAndOverwritesInPlace) {
    auto file = Made(CompoundFile::Create(Path()));
    ASSERT_TRUE(file);
    const ElementId stream = file->CreateStream(CompoundFile::Root, "s").Value();
    ASSERT_TRUE(file->Write(stream, 0, std::string(100, 'x')));
    ASSERT_TRUE(file->Commit());
    // Bytes 100 to 4999 were never written, a gap of 4900 zeros. The new size of 5004 also takes
    // the stream over the cutoff, so the 100 old bytes have to move along with it.
    ASSERT_TRUE(file->Write(stream, 5000, "tail"));
    ASSERT_TRUE(file->Write(stream, 50, "mid"));
    ASSERT_TRUE(file->Commit());
    std::string expected = std::string(100, 'x') + std::string(4900, '\0') + "tail";
    expected.replace(50, 3, "mid");
    EXPECT_EQ(file->Read(stream, 0, 10000).Value(), expected);
    // Two zeros of the gap and the first two bytes of "tail". The length is given because a string
    // built from the literal alone would end at its first zero.
    EXPECT_EQ(file->Read(stream, 4998, 4).Value(), std::string("\0\0ta", 4));
    // A position past the end, here 6000 of 5004, is a successful read of nothing, not an error.
    EXPECT_EQ(file->Read(stream, 6000, 4).Value(), "");
    file.reset();
    ExpectOlefileAgrees(Path());
}

TEST_F(CompoundWrite, ChangesWithoutCommitAreForgottenAndAReadOnlyFileRefusesChanges) {
    {
        auto file = Made(CompoundFile::Create(Path()));
        ASSERT_TRUE(test::ReplayEditScript(*file, "streamgen\tkept\t5000\t1\nstreamgen\tF/m\t50\t2\n"));
        // Destroying the storage F takes its stream F/m along; the replay commits this, so it must
        // hold after reopening.
        ASSERT_TRUE(test::ReplayEditScript(*file, "delete\tF\n").Ok());
        // Changes after the last commit: not on disk.
        ASSERT_TRUE(file->CreateStream(CompoundFile::Root, "lost"));
        // Called on the file directly, since ReplayEditScript would commit. The block then closes
        // the file, which must not commit on its own.
        ASSERT_TRUE(file->Append(file->OpenStream(CompoundFile::Root, "kept").Value(), "more"));
    }
    auto file = Made(CompoundFile::Open(Path(), FileAccess::ReadOnly));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->List(CompoundFile::Root).Value().size(), 1u);
    EXPECT_EQ(file->Read(file->OpenStream(CompoundFile::Root, "kept").Value(), 0, 10000).Value(),
              test::GeneratedBytes(5000, 1));
    EXPECT_FALSE(file->OpenStream(CompoundFile::Root, "lost"));
    EXPECT_FALSE(file->OpenStorage(CompoundFile::Root, "F"));
    auto refused = file->CreateStream(CompoundFile::Root, "new");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, Kind::ReadOnly);
    // Commit is refused by the way the file was opened, even though no change got through before
    // it.
    EXPECT_EQ(file->Commit().Error().kind, Kind::ReadOnly);
}

// Destroyed streams and storages give their sectors back: writing the same
// amount again after a commit reuses them instead of growing the file.
TEST_F(CompoundWrite, DestroyingFreesTheSectorsOfAWholeSubtree) {
    auto file = Made(CompoundFile::Create(Path()));
    ASSERT_TRUE(file);
    std::string script;
    // Ten streams of 100000 bytes spread over three storages and ten of 300 bytes beside them, so
    // that both regular sectors and the mini stream have something to give back, at two depths.
    for (int i = 0; i < 10; ++i)
        script += "streamgen\tTree/Sub " + std::to_string(i % 3) + "/big" + std::to_string(i) + "\t100000\t" +
                  std::to_string(i) + "\nstreamgen\tTree/small" + std::to_string(i) + "\t300\t" +
                  std::to_string(i) + "\n";
    ASSERT_TRUE(test::ReplayEditScript(*file, script));
    const std::uint64_t full = file->FileSize();
    for (int round = 0; round < 3; ++round) {
        // Deleting and writing again are two replays on purpose. The commit between them is what
        // makes the freed sectors available; in one replay the new data would have to go beside
        // the old.
        ASSERT_TRUE(test::ReplayEditScript(*file, "delete\tTree\n"));
        EXPECT_TRUE(file->List(CompoundFile::Root).Value().empty());
        ASSERT_TRUE(test::ReplayEditScript(*file, script));
    }
    // One copy of the metadata beside the committed one, no second copy of the data.
    EXPECT_LT(file->FileSize(), full + full / 8);
    file.reset();
    ExpectOlefileAgrees(Path());
}

// Children added to a tree as they come (in place, red-black), taken away
// (the tree rebuilt): every storage's tree stays ordered and red-black, also
// in files of other writers whose trees are checked before being added to.
TEST_F(CompoundWrite, TreesStayOrderedAndRedBlackAsChildrenComeAndGo) {
    for (const char* reference : {"sample.cfb", "gsf_written.cfb"}) {
        SCOPED_TRACE(reference);
        const std::filesystem::path path = m_folder.File(reference);
        std::filesystem::copy_file(test::ReferenceCfb(reference), path);
        // The copy takes over the permissions of the reference file, which may be read-only, and
        // opening for ReadWrite needs the owner's write permission.
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        auto file = Made(CompoundFile::Open(path, FileAccess::ReadWrite));
        ASSERT_TRUE(file);
        std::vector<ElementId> storages{CompoundFile::Root};
        // Collects every storage, level by level. The vector grows while it is walked, so the loop
        // goes by index and asks for the size each time; push_back can invalidate iterators.
        for (std::size_t i = 0; i < storages.size(); ++i) {
            for (const ElementInfo& child : file->List(storages[i]).Value()) {
                if (child.kind == ElementKind::Storage)
                    storages.push_back(child.id);
            }
        }
        // One insertion into each tree the other writer built, the root's included.
        for (ElementId storage : storages)
            ASSERT_TRUE(file->CreateStream(storage, "Added"));
        const ElementId many = file->CreateStorage(CompoundFile::Root, "Many").Value();
        std::vector<std::string> names;
        // One to seven letters and then the number: 0 gives "a0", 8 gives "ii8". The number keeps
        // names distinct, and the mixed lengths exercise the length-first order.
        for (int i = 0; i < 300; ++i)
            names.push_back(std::string(1 + i % 7, static_cast<char>('a' + i % 26)) + std::to_string(i));
        // A fixed seed, so a failure comes back with the same order of insertions.
        std::shuffle(names.begin(), names.end(), std::mt19937(15));
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(file->CreateStream(many, names[i]));
            // Commits at 0, 37, 74 and so on let insertions meet both freshly committed trees and
            // trees with changes pending.
            if (i % 37 == 0)
                ASSERT_TRUE(file->Commit());
            // By now 201 names exist, and the 50 destroyed are those at 0, 3, up to 147, so each
            // is present. The insertions that follow go into the rebuilt tree, and 300 - 50 leaves
            // the 250 expected below.
            if (i == 200) {
                for (std::size_t gone = 0; gone < 50; ++gone)
                    ASSERT_TRUE(file->Destroy(many, names[gone * 3]));
                ASSERT_TRUE(file->Commit());
            }
        }
        ASSERT_TRUE(file->Commit());
        std::vector<std::u16string> listed, sorted;
        for (const ElementInfo& child : file->List(many).Value())
            listed.push_back(child.name);
        // List must already return the children in the format's order; the sorted copy is only the
        // measure. Whether the tree is red-black is left to the olefile check.
        sorted = listed;
        std::sort(sorted.begin(), sorted.end(), ElementNameLess());
        EXPECT_EQ(listed, sorted);
        EXPECT_EQ(listed.size(), 250u);
        file.reset();
        ExpectOlefileAgrees(path);
    }
}

// Past 109 FAT sectors (about 7 MB) the FAT's own list goes on in DIFAT sectors.
TEST_F(CompoundWrite, BigFilesListTheirFatInDifatSectors) {
    {
        auto file = Made(CompoundFile::Create(Path()));
        ASSERT_TRUE(file);
        std::string script;
        // With 512-byte sectors one FAT sector maps 128 sectors, or 65536 bytes. Nine million
        // bytes need at least 138 of them, well past the 109 the header can list.
        for (int i = 0; i < 9; ++i)
            script += "streamgen\tBig/s" + std::to_string(i) + "\t1000000\t" + std::to_string(i) + "\n";
        ASSERT_TRUE(test::ReplayEditScript(*file, script + "streamgen\tsmall\t100\t1\n"));
        EXPECT_GE(file->Header().difatSectors, 1u);
        EXPECT_GT(file->Header().fatSectors, compound::HeaderDifatEntries);
        // Edited again after the DIFAT exists: FAT sectors move, the DIFAT follows.
        ASSERT_TRUE(test::ReplayEditScript(
            *file, "delete\tBig/s3\nappendgen\tBig/s8\t300000\t9\nappendgen\tsmall\t10\t2\n"));
    }
    const std::string listing = test::ListingOf(Path());
    // 1000000 bytes and the 300000 appended. The tab after the name in this search and the next
    // keeps a longer name from matching.
    EXPECT_NE(listing.find("stream\t/Big/s8\tsize=1300000\t"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("/Big/s3\t"), std::string::npos);
    ExpectOlefileAgrees(Path());
    // A second outside reader has to find its way through the DIFAT too, and gives the bytes of
    // each stream.
    auto gsf = test::GsfLines(Path());
    ASSERT_EQ(gsf.status, 0) << gsf.text;
    EXPECT_EQ(gsf.text, test::ComparableLines(listing));
}

} // namespace
} // namespace vnt

// A file of 10,000 streams, written, destroyed in part and compacted by
// copying into a new file: olefile reads both exactly as we do.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "EditScript.h"
#include "ExternalReaders.h"
#include "storage/CompoundCopy.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

constexpr int Storages = 10;
constexpr int StreamsPerStorage = 1000;

// Ordinary sizes run from 50 to 949 bytes: stream 1 gets 50 + 37 = 87 and stream 100 gets 50 +
// 3700 % 900 = 150. Streams 0, 97, 194 and so on get 6000, so both kinds of storage are mixed in
// one file.
std::size_t StreamSize(int number) {
    // Mostly mini streams of message size, every 97th past the cutoff.
    return number % 97 == 0 ? 6000 : 50 + (number * 37) % 900;
}

TEST(CompoundManyStreams, TenThousandStreamsDestroyedInPartAndCompactedReadTheSameInOlefile) {
    test::TempDirectory folder;
    const std::filesystem::path edited = folder.File("many.cfb");
    const std::filesystem::path compacted = folder.File("compacted.cfb");
    // Declared outside the block because it is compared again after the block has closed both
    // files, before olefile opens them by path.
    std::string editedLines;
    {
        auto made = CompoundFile::Create(edited);
        ASSERT_TRUE(made) << made.Error().Describe();
        CompoundFile& file = *made.Value();
        for (int s = 0; s < Storages; ++s) {
            const ElementId storage =
                file.CreateStorage(CompoundFile::Root, "Forum " + std::to_string(s)).Value();
            for (int i = 0; i < StreamsPerStorage; ++i) {
                const int number = s * StreamsPerStorage + i;
                const ElementId stream = file.CreateStream(storage, std::to_string(number)).Value();
                ASSERT_TRUE(file.Write(stream, 0, test::GeneratedBytes(StreamSize(number), number)));
            }
        }
        ASSERT_TRUE(file.Commit());
        const std::string writtenLines = test::ElementLines(test::ListingOf(file));
        // One line per element: 10 storages and 10,000 streams make 10,010.
        EXPECT_EQ(std::count(writtenLines.begin(), writtenLines.end(), '\n'),
                  Storages + Storages * StreamsPerStorage);

        // Destroying a storage takes its 1000 streams with it, without opening them first.
        ASSERT_TRUE(file.Destroy(CompoundFile::Root, "Forum 9"));
        for (int s = 0; s < Storages - 1; ++s) {
            const ElementId storage =
                file.OpenStorage(CompoundFile::Root, "Forum " + std::to_string(s)).Value();
            // Steps through 0, 3, ... 999, destroying 334 streams and leaving 666 in each of the
            // nine storages.
            for (int i = 0; i < StreamsPerStorage; i += 3)
                ASSERT_TRUE(file.Destroy(storage, std::to_string(s * StreamsPerStorage + i)));
        }
        ASSERT_TRUE(file.Commit());
        editedLines = test::ElementLines(test::ListingOf(file));

        auto target = CompoundFile::Create(compacted);
        ASSERT_TRUE(target) << target.Error().Describe();
        auto copied = CopyStorageContents(file, CompoundFile::Root, *target.Value(), CompoundFile::Root);
        ASSERT_TRUE(copied) << copied.Error().Describe();
        ASSERT_TRUE(target.Value()->Commit());
        EXPECT_EQ(test::ElementLines(test::ListingOf(*target.Value())), editedLines);
        // About 60% of the streams survive, so the copy falls below three quarters of the edited
        // file's size only if the space of the destroyed ones isn't carried along.
        EXPECT_LT(target.Value()->FileSize(), file.FileSize() * 3 / 4);
    }
    // 9 storages plus 9 * 666 streams make 6003 lines. This guards the comparisons with olefile
    // against a listing that is wrong in the same way on both sides.
    EXPECT_EQ(std::count(editedLines.begin(), editedLines.end(), '\n'), 9 + 9 * 666);
    // Both files must match the same listing, so the copy is held to the edited file's contents
    // and not just to its own.
    for (const auto& path : {edited, compacted}) {
        auto olefile = test::OlefileLines(path);
        ASSERT_EQ(olefile.status, 0) << olefile.text.substr(0, 2000);
        EXPECT_EQ(olefile.text, test::ComparableLines(editedLines)) << path;
    }
}

} // namespace
} // namespace vnt

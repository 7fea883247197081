// The fixed-size entries and records of the downloaded-message file.

#include <gtest/gtest.h>

#include "forum/store/StoreLayout.h"

namespace vnt {
namespace {

struct Cleaning {
    // Becomes the suffix of the test's name through the generator below, so it must be unique and
    // hold just letters, digits and underscores.
    const char* name;
    const char* given;
    const char* cleaned;
};

class NameCleaning : public ::testing::TestWithParam<Cleaning> {};

// The size check holds cleaning to one byte for one byte: "Viaggi: it.." and its result are both
// 12 bytes, the colon giving a second blank before "it" and the two dots giving two blanks after
// it.
TEST_P(NameCleaning, ReplacesEachForbiddenCharacterByOneBlank) {
    const std::string cleaned = CleanStoreName(GetParam().given);
    EXPECT_EQ(cleaned, GetParam().cleaned);
    EXPECT_EQ(cleaned.size(), std::string(GetParam().given).size());
}

// The second case runs through ! . / : and the backslash. The accented byte lies above 0x7F, so it
// is negative where char is signed, and must still pass unchanged.
INSTANTIATE_TEST_SUITE_P(Names, NameCleaning,
                         ::testing::Values(Cleaning{"colon_and_two_dots", "Viaggi: it..", "Viaggi  it  "},
                                           Cleaning{"every_character", "a!b.c/d:e\\f", "a b c d e f"},
                                           Cleaning{"nothing_to_clean", "Cinema & Teatro", "Cinema & Teatro"},
                                           Cleaning{"accented_bytes_kept", "Citt\xE0 d'arte",
                                                    "Citt\xE0 d'arte"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameEntry, IsThirtyBytesZeroFilledAndReadUpToTheFirstZero) {
    const std::string thirty(30, 'x');
    EXPECT_EQ(EncodeNameEntry("Viaggi"), std::string("Viaggi") + std::string(24, '\0'));
    EXPECT_EQ(EncodeNameEntry(thirty), thirty); // no terminator
    EXPECT_EQ(EncodeNameEntry(thirty + "yz"), thirty);
    // 30 + 30 + 12 = 72 bytes hold two whole entries; the last 12 bytes are left out rather than
    // read as a short name.
    const std::string entries = EncodeNameEntry("Viaggi") + thirty + std::string(12, 'p'); // a partial tail
    EXPECT_EQ(DecodeNameEntries(entries), (std::vector<std::string>{"Viaggi", thirty}));
}

TEST(IndexEntryBytes, HoldNumberParentAndACutZeroTerminatedLine) {
    const std::string bytes = EncodeIndexEntry({0x01020304, 7, std::string(400, 'L')});
    ASSERT_EQ(bytes.size(), IndexEntrySize);
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end. Both numbers are stored lowest byte first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x04\x03\x02\x01\x07\0\0\0", 8));
    // Of the 400 characters 299 fit, since the 300-byte line keeps its last byte, at 8 + 299 =
    // 307, for the zero.
    EXPECT_EQ(bytes.substr(8, 299), std::string(299, 'L'));
    EXPECT_EQ(bytes[307], '\0');
    const IndexEntry read = DecodeIndexEntry(bytes);
    EXPECT_EQ(read.number, 0x01020304u);
    EXPECT_EQ(read.parentNumber, 7u);
    EXPECT_EQ(read.line, std::string(299, 'L'));
    EXPECT_FALSE(read.Deleted());

    const IndexEntry deleted = DecodeIndexEntry(DeletedIndexEntry());
    EXPECT_TRUE(deleted.Deleted());
    EXPECT_EQ(DeletedIndexEntry().substr(8), std::string(300, '\0'));
    EXPECT_FALSE((IndexEntry{DeletedNumber, 0, ""}.Deleted())); // both numbers must say so
}

// Texts are cut to leave room for a closing zero: the sender has 21 bytes for 20 characters, the
// area 33 for 32. The offsets are spelled out as numbers so that a field moved in the layout fails
// here.
TEST(MessageRecordBytes, PutEachFieldAtItsOffsetCutToFit) {
    StoredMessageRecord record;
    record.sender = std::string(40, 's');
    record.recipient = "tutti";
    record.subject = "Sicilia in treno";
    record.date = "03/05/26 08:30";
    record.length = 46;
    record.replyTo = 5;
    record.forum = "VIAGGI";
    record.area = std::string(50, 'a');
    record.forumId = 0x11223344;
    record.areaNumber = 3;
    const std::string bytes = EncodeMessageRecord(record);
    ASSERT_EQ(bytes.size(), MessageRecordSize);
    EXPECT_EQ(bytes.substr(0, 21), std::string(20, 's') + '\0');
    EXPECT_EQ(bytes.substr(21, 6), std::string("tutti\0", 6));
    EXPECT_EQ(bytes.substr(42, 16), "Sicilia in treno");
    EXPECT_EQ(bytes.substr(298, 14), "03/05/26 08:30");
    EXPECT_EQ(bytes.substr(320, 8), std::string("\x2e\0\0\0\x05\0\0\0", 8));
    EXPECT_EQ(bytes.substr(328, 7), std::string("VIAGGI\0", 7));
    EXPECT_EQ(bytes.substr(359, 33), std::string(32, 'a') + '\0');
    EXPECT_EQ(bytes.substr(392, 8), std::string("\x44\x33\x22\x11\x03\0\0\0", 8));

    const auto read = DecodeMessageRecord(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sender, std::string(20, 's'));
    EXPECT_EQ(read->area, std::string(32, 'a'));
    EXPECT_EQ(read->subject, record.subject);
    EXPECT_EQ(read->length, 46u);
    EXPECT_EQ(read->forumId, record.forumId);
    EXPECT_EQ(read->areaNumber, 3);
    // One byte short of 400 is refused as a whole, not decoded in part.
    EXPECT_FALSE(DecodeMessageRecord(bytes.substr(0, 399)));
}

} // namespace
} // namespace vnt

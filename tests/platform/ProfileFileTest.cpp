/*
 * Checks edits and reads of INI files against real files in a temporary folder. One parameterised
 * test takes a table of starting text, one edit and the exact bytes expected afterwards, then
 * reads a set value back. The other tests work through scenarios: rewrites that must not happen,
 * line breaks in written text, changes made by another writer, damaged input, failed writes and
 * file permissions. Expectations compare raw bytes where layout matters, and parsed values where
 * lookup rules matter.
 */
#include "platform/ProfileFile.h"

#include <chrono>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempDirectory.h"

namespace vnt {
namespace {

using test::ReadFile;

enum class Edit { Set, DeleteKey, DeleteSection };

struct EditCase {
    const char* name;
    std::string before;
    Edit edit;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// EditCase; failures then show the case name instead of a dump of the object.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Strips spaces only, not tabs, which is enough for the table. For "  v  " the first and last
// non-space are both at 2, giving length 2 - 2 + 1 = 1. Text of spaces alone returns early,
// because substr starting at npos would throw.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos
               ? std::string()
               : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

class ProfileFileEdit : public ::testing::TestWithParam<EditCase> {
protected:
    test::TempDirectory m_folder;
};

TEST_P(ProfileFileEdit, TouchesOnlyItsOwnLine) {
    const EditCase& c = GetParam();
    const auto path = m_folder.Write("edit.ini", c.before);
    ProfileFile file(path);
    bool ok = false;
    if (c.edit == Edit::Set)
        ok = file.WriteString(c.section, c.key, c.value);
    else if (c.edit == Edit::DeleteKey)
        ok = file.DeleteKey(c.section, c.key);
    else
        ok = file.DeleteSection(c.section);
    ASSERT_TRUE(ok) << file.LastError();
    EXPECT_EQ(ReadFile(path), c.after);
    // What we just wrote reads back through the cache and from a fresh parse.
    if (c.edit == Edit::Set) {
        // In the cases whose file starts with a UTF-8 byte order mark, the value E9 is stored as
        // C3 A9 and must come back as the one byte E9, so this also checks that the conversion is
        // undone on reading.
        EXPECT_EQ(file.GetString(c.section, c.key), Trimmed(c.value));
        EXPECT_EQ(ProfileFile(path).GetString(c.section, c.key), Trimmed(c.value));
    }
}

// A written line ends with CRLF whatever the file uses, and the other lines keep their bytes. A
// new key goes after the section's last non-blank line: in "[A]\nx=1\n\n\n[B]\n", z=3 lands right
// after x=1 and the two blank lines stay below it. A last line without an end first gets CRLF, and
// a final 1A byte stays behind the new text. An empty or blank section name means the lines before
// the first header. Case names become test name suffixes, so they must be unique and use letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Writes, ProfileFileEdit,
    ::testing::Values(
        EditCase{"change_keeps_other_bytes", "; c\n[A]\n  x = 1  \n\n[B]\ny=2", Edit::Set, "A", "x", "5",
                 "; c\n[A]\nx=5\r\n\n[B]\ny=2"},
        EditCase{"change_keeps_file_spelling", "[Sec]\nMixed=1\n", Edit::Set, "sec", "MIXED", "2",
                 "[Sec]\nMixed=2\r\n"},
        EditCase{"new_key_before_trailing_blank_lines", "[A]\nx=1\n\n\n[B]\n", Edit::Set, "A", "z", "3",
                 "[A]\nx=1\nz=3\r\n\n\n[B]\n"},
        EditCase{"new_key_after_trailing_comment", "[A]\nx=1\n; note\n\n[B]\n", Edit::Set, "A", "z", "3",
                 "[A]\nx=1\n; note\nz=3\r\n\n[B]\n"},
        EditCase{"new_key_in_empty_section", "[A]\n[B]\n", Edit::Set, "A", "z", "3", "[A]\nz=3\r\n[B]\n"},
        EditCase{"new_key_after_last_line_without_newline", "[A]\nx=1", Edit::Set, "A", "z", "3",
                 "[A]\nx=1\r\nz=3\r\n"},
        EditCase{"new_key_goes_to_first_duplicate_section", "[A]\nx=1\n[a]\ny=2\n", Edit::Set, "a", "z", "3",
                 "[A]\nx=1\nz=3\r\n[a]\ny=2\n"},
        EditCase{"new_section_after_missing_final_newline", "[A]\nx=1", Edit::Set, "B", "k", "v",
                 "[A]\nx=1\r\n[B]\r\nk=v\r\n"},
        EditCase{"new_section_appended_without_blank_line", "[A]\r\nx=1\r\n\r\n", Edit::Set, "B", "k", "v",
                 "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        EditCase{"new_file", "", Edit::Set, "New", "Key", "Value", "[New]\r\nKey=Value\r\n"},
        EditCase{"new_section_keeps_trailing_blanks_of_its_name", "[A]\n", Edit::Set, "  B  ", "k", "v",
                 "[A]\n[B  ]\r\nk=v\r\n"},
        EditCase{"new_key_before_dos_end_of_file", "[A]\r\nx=1\r\n\x1A", Edit::Set, "A", "k", "v",
                 "[A]\r\nx=1\r\nk=v\r\n\x1A"},
        EditCase{"new_section_before_dos_end_of_file", "[A]\r\nx=1\r\n\r\n\x1A\r\n", Edit::Set, "B", "k", "v",
                 "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n\x1A\r\n"},
        EditCase{"new_key_before_first_header", "; c\ntop=1\n\n[A]\n", Edit::Set, "", "k", "v",
                 "; c\ntop=1\nk=v\r\n\n[A]\n"},
        EditCase{"new_key_on_top_of_first_header", "\xEF\xBB\xBF[A]\r\n", Edit::Set, " ", "k", "\xE9",
                 "\xEF\xBB\xBFk=\xC3\xA9\r\n[A]\r\n"},
        EditCase{"new_file_without_section_name", "", Edit::Set, "", "k", "v", "k=v\r\n"},
        EditCase{"delete_key_before_first_header", "top=1\n[A]\n", Edit::DeleteKey, "", "top", "", "[A]\n"},
        EditCase{"delete_lines_before_first_header", "; c\ntop=1\n[A]\nx=1\n", Edit::DeleteSection, "", "",
                 "", "[A]\nx=1\n"},
        EditCase{"key_without_equals_gets_a_value", "[A]\nflag\nz=1\n", Edit::Set, "A", "flag", "1",
                 "[A]\nflag=1\r\nz=1\n"},
        EditCase{"names_and_value_trimmed", "[A]\n", Edit::Set, " A ", "  k  ", "  v  ", "[A]\nk=v\r\n"},
        EditCase{"lone_cr_line_ends", "[A]\rx=1\r[B]\r", Edit::Set, "A", "x", "2", "[A]\rx=2\r\n[B]\r"},
        EditCase{"utf8_file_stays_utf8", "\xEF\xBB\xBF[S]\r\nk=\xC2\xA7\r\n", Edit::Set, "S", "k", "\xE9",
                 "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\n"},
        EditCase{"high_bytes_kept", "[S\xA7]\nk=\x81\x8D\n", Edit::Set, "s\xA7", "n\xA7", "\x8F\x90\x9D\xFF",
                 "[S\xA7]\nk=\x81\x8D\nn\xA7=\x8F\x90\x9D\xFF\r\n"},
        EditCase{"delete_key_removes_only_its_line", "[A]\nx=1\ny=2\n", Edit::DeleteKey, "A", "x", "",
                 "[A]\ny=2\n"},
        EditCase{"delete_key_removes_first_duplicate", "[A]\nDup=1\nDUP=2\n", Edit::DeleteKey, "A", "dup", "",
                 "[A]\nDUP=2\n"},
        EditCase{"delete_missing_key_changes_nothing", "[A]\nx=1", Edit::DeleteKey, "A", "y", "", "[A]\nx=1"},
        EditCase{"delete_section_up_to_next_header", "[A]\nx=1\n; c\n\n[B]\ny=2\n", Edit::DeleteSection, "a",
                 "", "", "[B]\ny=2\n"},
        EditCase{"delete_last_section", "[A]\nx=1\n[B]\ny=2", Edit::DeleteSection, "B", "", "",
                 "[A]\nx=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProfileFileTest : public ::testing::Test {
protected:
    test::TempDirectory m_folder;
};

TEST_F(ProfileFileTest, UnchangedWriteDoesNotRewriteTheFile) {
    const std::string content = "[A]\nx=1\nq=\"v\"";
    const auto path = m_folder.Write("same.ini", content);
    // A stamp a day in the past cannot be mistaken for a fresh write, even where file times are
    // coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, old);
    ProfileFile file(path);
    EXPECT_TRUE(file.WriteString("a", "X", "1"));
    // GetString drops surrounding quotes, so the comparison with the stored value has to be made
    // on the text with its quotes; comparing with the unquoted v would look like a change and
    // rewrite the file.
    EXPECT_TRUE(file.WriteString("A", "q", "\"v\""));
    EXPECT_TRUE(file.WriteInt("A", "x", 1));
    EXPECT_EQ(std::filesystem::last_write_time(path), old);
    EXPECT_EQ(ReadFile(path), content);
}

TEST_F(ProfileFileTest, DeletesOnMissingFileSucceedAndCreateNothing) {
    const auto path = m_folder.Path() / "missing.ini";
    ProfileFile file(path);
    EXPECT_TRUE(file.DeleteKey("A", "x"));
    EXPECT_TRUE(file.DeleteSection("A"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.GetString("A", "x", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProfileFileTest, LineBreaksInWrittenTextCannotAddKeysOrSections) {
    const auto path = m_folder.Path() / "mail.ini";
    ProfileFile file(path);
    // Each CR, LF or NUL turns into one space, so a CRLF leaves two: "a\r\nInjected=1" is stored
    // as "a  Injected=1" on a single line.
    ASSERT_TRUE(file.WriteString("Index", "1", "Subject=a\r\nInjected=1\r\n[Evil]\r\nx=1"));
    ASSERT_TRUE(file.WriteString("Index", "K\n[Evil2]\nk", "v"));
    ASSERT_TRUE(file.WriteString("S\r\n[Evil3]\r\n", "k", std::string("a\0b", 3)));
    // The section is written as "[S  [Evil3]  ]". The header's name runs to the last ']' and is
    // then trimmed, giving "S  [Evil3]"; stopping at the first ']' would give "S  [Evil3".
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Index", "S  [Evil3]"}));
    EXPECT_EQ(file.KeyNames("Index"), (std::vector<std::string>{"1", "K [Evil2] k"}));
    EXPECT_EQ(file.GetString("Index", "1"), "Subject=a  Injected=1  [Evil]  x=1");
    EXPECT_FALSE(file.HasKey("Index", "Injected"));
    EXPECT_EQ(file.GetString("S  [Evil3]", "k"), "a b");
    EXPECT_EQ(ReadFile(path), "[Index]\r\n1=Subject=a  Injected=1  [Evil]  x=1\r\nK [Evil2] k=v\r\n"
                              "[S  [Evil3]  ]\r\nk=a b\r\n");
}

TEST_F(ProfileFileTest, NoticesChangesMadeOnDisk) {
    const auto path = m_folder.Write("shared.ini", "[A]\nx=1\n");
    ProfileFile reader(path);
    ASSERT_EQ(reader.GetInt("A", "x", 0), 1);

    ProfileFile writer(path);
    ASSERT_TRUE(writer.WriteString("A", "x", "22"));
    EXPECT_EQ(reader.GetInt("A", "x", 0), 22);

    // Same size, only the modification time tells.
    std::ofstream(path, std::ios::binary) << "[A]\nx=33\r\n";
    // The temporary stream above closes at the end of its statement, so the bytes are in the file
    // before the time is moved. The 5 seconds make the new time differ even if both writes fell
    // within one tick of the file system's clock.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_EQ(reader.GetInt("A", "x", 0), 33);

    std::filesystem::remove(path);
    EXPECT_EQ(reader.GetInt("A", "x", -1), -1);
    EXPECT_FALSE(reader.Exists());
}

TEST_F(ProfileFileTest, LookupIgnoresAsciiCaseOnly) {
    const auto path = m_folder.Write("case.ini", "[Sect\xA7]\nK\xA7y=V\xA7\n[Caf\xE9]\nk=accent\n");
    ProfileFile file(path);
    EXPECT_EQ(file.GetString("SECT\xA7", "k\xA7Y"), "V\xA7");
    EXPECT_EQ(file.GetString("cAF\xE9", "K"), "accent");
    // E9 and C9 differ by 20 hex, just as 'e' and 'E' do, so folding by that bit beyond ASCII
    // would wrongly find this section.
    EXPECT_EQ(file.GetString("CAF\xC9", "K", "dflt"), "dflt");
}

TEST_F(ProfileFileTest, ReadsFollowTheProfileRules) {
    const auto path =
        m_folder.Write("rules.ini", "top=x\n[A]\n  Key  =  \" spaced \"  \nDup=first\nDUP=second\n"
                                    "Flag\n;x=comment\n#hash\nEq=a=b\nEmpty=\nNum=12abc\nBad=abc\n");
    ProfileFile file(path);
    // Blanks around the value go first and then the quotes, so the blanks inside the quotes
    // survive.
    EXPECT_EQ(file.GetString("A", "key"), " spaced ");
    EXPECT_EQ(file.GetString("A", "dup"), "first");
    // A line without '=' has no value and yields the default, whereas "Empty=" below has a value,
    // the empty string. GetInt treats that empty value as no number and returns 7.
    EXPECT_EQ(file.GetString("A", "Flag", "dflt"), "dflt");
    EXPECT_EQ(file.GetString("A", ";x", "dflt"), "dflt");
    EXPECT_EQ(file.GetString("A", "Eq"), "a=b");
    EXPECT_EQ(file.GetString("A", "Empty", "dflt"), "");
    EXPECT_EQ(file.GetInt("A", "Empty", 7), 7);
    EXPECT_EQ(file.GetInt("A", "Num", 7), 12);
    EXPECT_EQ(file.GetInt("A", "Bad", 7), 7);
    EXPECT_EQ(file.GetInt("A", "Key", 7), 7);
    EXPECT_EQ(file.KeyNames("a"),
              (std::vector<std::string>{"Key", "Dup", "DUP", "Eq", "Empty", "Num", "Bad"}));
    EXPECT_EQ(file.SectionLines("A").at(0), "Key=\" spaced \"");
    EXPECT_EQ(file.SectionLines("A").at(3), "Flag");
    // Index 4 follows Flag at 3 directly, so the ';' line is dropped here, while '#' does not
    // start a comment.
    EXPECT_EQ(file.SectionLines("A").at(4), "#hash");
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"A"}));
}

TEST_F(ProfileFileTest, NamelessSectionNulAndEndOfFileBytes) {
    // An array rather than a pointer, so that sizeof counts past the NULs inside; minus 1 leaves
    // out the literal's own terminator.
    const char content[] = "top=1\r\n[]\r\ninner=2\r\n[S]\r\na=ab\0cd\r\nb=x \0y\r\n\0junk\r\nk=v\r\n\x1A";
    const auto path = m_folder.Write("odd.ini", std::string_view(content, sizeof content - 1));
    ProfileFile file(path);
    EXPECT_EQ(file.GetString("", "top"), "1");
    EXPECT_EQ(file.GetString("  ", "TOP"), "1");
    EXPECT_EQ(file.GetString("S", "top", "dflt"), "dflt");
    // "[]" is a second section "": never searched.
    EXPECT_EQ(file.GetString("", "inner", "dflt"), "dflt");
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"S"}));
    // A NUL ends the line's text: "ab\0cd" reads as "ab". In "x \0y" the blank before the NUL is
    // kept, unlike a blank at the real end of a line.
    EXPECT_EQ(file.GetString("S", "a"), "ab");
    EXPECT_EQ(file.GetString("S", "b"), "x ");
    EXPECT_EQ(file.KeyNames("S"), (std::vector<std::string>{"a", "b", "k"}));
    EXPECT_EQ(file.SectionLines("S"), (std::vector<std::string>{"a=ab", "b=x ", "k=v"}));
    // Unchanged values are not written again.
    EXPECT_TRUE(file.WriteString("S", "a", "ab"));
    EXPECT_EQ(ReadFile(path), std::string_view(content, sizeof content - 1));
}

TEST_F(ProfileFileTest, DamagedFilesLoadWhatCanBeRead) {
    std::string junk;
    // 7919 is odd, so the low byte of i * 7919 runs through all 256 values in each 256 steps. The
    // 4096 bytes thus hold every byte value 16 times, and the junk is the same in each run.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) & 0xFF);
    const std::string huge(3 * 1024 * 1024, 'x');
    // The leading line feed ends whatever the damaged part left open, so [S] starts on a line of
    // its own.
    const std::string tail = "\n[S]\nk=v\n";
    const std::pair<const char*, std::string> cases[] = {
        {"binary-junk", junk + tail},
        {"nul-bytes", std::string("\0\0[\0]\n\0=\0", 9) + tail},
        {"huge-line", "[big]\nv=" + huge + tail},
        {"huge-header", "[" + huge + tail},
        {"lone-crs", "\r\r[X]\rq=1\r" + tail},
        {"brackets-only", "]]]][[[[\n[\n]\n=\n==" + tail},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const auto path = m_folder.Write(std::string(name) + ".ini", content);
        ProfileFile file(path);
        EXPECT_EQ(file.GetString("S", "k"), "v");
        for (const std::string& section : file.SectionNames())
            for (const std::string& key : file.KeyNames(section))
                file.GetString(section, key);
        ASSERT_TRUE(file.WriteString("S", "n", "1"));
        EXPECT_EQ(ReadFile(path), content + "n=1\r\n");
    }
    EXPECT_EQ(ProfileFile(m_folder.Path() / "huge-line.ini").GetString("big", "v").size(), huge.size());
}

TEST_F(ProfileFileTest, FailedWritesAreReportedAndChangeNothing) {
    ProfileFile nowhere(m_folder.Path() / "no-such-folder" / "x.ini");
    EXPECT_FALSE(nowhere.WriteString("A", "k", "v"));
    EXPECT_FALSE(nowhere.LastError().empty());

    const auto path = m_folder.Write("readonly.ini", "[A]\nk=1\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    ProfileFile readOnly(path);
    EXPECT_FALSE(readOnly.WriteString("A", "k", "2"));
    EXPECT_FALSE(readOnly.LastError().empty());
    // Even writes that would change nothing.
    EXPECT_FALSE(readOnly.WriteString("A", "k", "1"));
    // Unlike deletes on a missing file, which succeed, deletes that find nothing still fail when
    // the file cannot be written.
    EXPECT_FALSE(readOnly.DeleteKey("A", "missing"));
    EXPECT_FALSE(readOnly.DeleteSection("Missing"));
    EXPECT_EQ(readOnly.GetString("A", "k"), "1");
    EXPECT_EQ(ReadFile(path), "[A]\nk=1\n");

    ProfileFile file(m_folder.Path() / "empty-key.ini");
    // The key is empty once trimmed and is refused without creating the file. An empty section
    // name, by contrast, is valid.
    EXPECT_FALSE(file.WriteString("A", "  ", "v"));
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(ProfileFileTest, ReplacedFileKeepsItsPermissionsAndLeavesNoTemporary) {
    const auto path = m_folder.Write("perm.ini", "[A]\n");
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ProfileFile file(path);
    ASSERT_TRUE(file.WriteString("A", "k", "v"));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto entries = std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFileTest, FileBeingWrittenIsTheOwnersAloneEvenWithAnOpenUmask) {
    // A new file keeps the temporary's mode: what the temporary was created with.
    const mode_t previous = ::umask(0);
    ProfileFile file(m_folder.Path() / "fresh.ini");
    // The result is kept and checked after the umask is restored, because a failing ASSERT_TRUE
    // returns at once and the umask belongs to the whole process. With umask 0 no bits are masked
    // out, so owner-only access has to come from the mode given at creation.
    const bool written = file.WriteString("User", "Password", "scrambled");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(std::filesystem::status(file.Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ProfileFileTest, LargeIndexSectionIsListedAndReadByName) {
    std::string content = "[Index]\r\n";
    for (int i = 0; i < 10000; ++i)
        content += std::to_string(i) + "=" + std::to_string(i * 3) + "\xA7subject\xA7\r\n";
    const auto path = m_folder.Write("index.ini", content);
    ProfileFile file(path);
    const std::vector<std::string> keys = file.KeyNames("index");
    ASSERT_EQ(keys.size(), 10000u);
    EXPECT_EQ(file.GetString("Index", keys[9999]), "29997\xA7subject\xA7");
    ASSERT_TRUE(file.DeleteKey("Index", "5000"));
    EXPECT_EQ(file.KeyNames("Index").size(), 9999u);
    EXPECT_FALSE(file.HasKey("Index", "5000"));
    // The neighbour of the deleted key must still be found, which fails if a lookup by name keeps
    // positions from before the delete.
    EXPECT_TRUE(file.HasKey("Index", "5001"));
}

} // namespace
} // namespace vnt

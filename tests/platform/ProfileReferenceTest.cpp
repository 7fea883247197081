// Runs the recorded reference cases of the Windows profile functions, and our
// own cases beyond them (profile_extra/, same format), against our layer and
// compares the results field by field. Where the client's own rules differ
// from the reference, the expectation says so next to it; README.md beside
// this file lists those deliberate differences.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileBytes.h"
#include "support/ProfileCaseRunner.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

const std::filesystem::path ReferenceFolder = std::filesystem::path(VNT_REFERENCE_DIR) / "profile";
const std::filesystem::path ExtraFolder =
    std::filesystem::path(VNT_SOURCE_DIR) / "tests/platform/profile_extra";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

struct ResultLine {
    std::string op;
    std::vector<std::string> args; // escaped, as printed
    std::map<std::string, std::string> fields;
};

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
        if (stop == std::string_view::npos)
            return parts;
        start = stop + 1;
    }
}

// Case line number -> result, from the output of a run.
std::map<int, ResultLine> ParseResults(std::string_view output) {
    std::map<int, ResultLine> results;
    for (const std::string& line : Split(output, '\n')) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> parts = Split(line, '\t');
        ResultLine result;
        result.op = parts.at(1);
        std::size_t i = 2;
        for (; i < parts.size() && parts[i] != "=>"; ++i)
            result.args.push_back(parts[i]);
        for (++i; i < parts.size(); ++i) {
            const std::size_t equals = parts[i].find('=');
            if (equals == std::string::npos)
                result.fields["word"] = parts[i];
            else
                result.fields[parts[i].substr(0, equals)] = parts[i].substr(equals + 1);
        }
        results[std::stoi(parts.at(0))] = result;
    }
    return results;
}

// Lines with their line ends (LF, CRLF or a lone CR).
std::vector<std::string> LinesWithEnds(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = bytes.size();
        else if (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
            stop += 2;
        else
            stop += 1;
        lines.emplace_back(bytes.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

// The reference counts the DOS end-of-file byte as a blank.
std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\x1A";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string_view WithoutBom(std::string_view bytes) {
    return bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? bytes.substr(Utf8Bom.size()) : bytes;
}

// The file as the reference rewrites it: blank lines dropped, blanks around
// names, '=' and values removed, every line ended by CRLF.
std::string Normalized(std::string_view bytes) {
    std::string out;
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) {
        out += Utf8Bom;
        bytes.remove_prefix(Utf8Bom.size());
    }
    for (const std::string& raw : LinesWithEnds(bytes)) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        const std::size_t close = line.rfind(']');
        const std::size_t equals = line.find('=');
        if (line.front() == '[' && close != std::string::npos)
            out += "[" + Trim(line.substr(1, close - 1)) + "]";
        else if (line.front() != ';' && equals != std::string::npos)
            out += Trim(line.substr(0, equals)) + "=" + Trim(line.substr(equals + 1));
        else
            out += line;
        out += "\r\n";
    }
    return out;
}

// Our file after writes against the reference's: the same content once both
// are normalised; lines our writes did not touch are the fixture's bytes, in
// order; touched lines end with CRLF and are, byte for byte, lines of the
// reference's file (written lines are spelled as the reference writes them).
::testing::AssertionResult MatchesReference(const std::string& ours, const std::string& reference,
                                            const std::string& fixture) {
    if (reference == fixture && ours != fixture)
        return ::testing::AssertionFailure() << "the reference left the file untouched, ours changed it";
    if (Normalized(ours) != Normalized(reference))
        return ::testing::AssertionFailure() << "content differs:\n  ours: " << EscapeCaseBytes(ours)
                                             << "\n  reference: " << EscapeCaseBytes(reference);
    const std::vector<std::string> fixtureLines = LinesWithEnds(WithoutBom(fixture));
    const std::vector<std::string> referenceLines = LinesWithEnds(WithoutBom(reference));
    std::size_t next = 0;
    for (const std::string& line : LinesWithEnds(WithoutBom(ours))) {
        std::size_t found = next;
        while (found < fixtureLines.size() && fixtureLines[found] != line)
            ++found;
        if (found < fixtureLines.size()) {
            next = found + 1;
            continue;
        }
        if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n")
            return ::testing::AssertionFailure() << "written line without CRLF: " << EscapeCaseBytes(line);
        if (std::find(referenceLines.begin(), referenceLines.end(), line) == referenceLines.end())
            return ::testing::AssertionFailure()
                   << "written line not in the reference: " << EscapeCaseBytes(line);
    }
    return ::testing::AssertionSuccess();
}

// A folder of cases: profile_cases.txt, profile_expected.txt and fixtures/.
struct CaseSet {
    const char* name;
    std::filesystem::path folder;
};

void PrintTo(const CaseSet& set, std::ostream* out) {
    *out << set.name;
}

// The cases run in a copy of their folder's layout (fixtures/, work/,
// results/) in a temporary folder.
class ProfileCases : public ::testing::TestWithParam<CaseSet> {
protected:
    void SetUp() override { Run(GetParam().folder); }

    void Run(const std::filesystem::path& source) {
        m_source = source;
        std::filesystem::copy(source / "fixtures", m_folder.Folder("fixtures"));
        m_folder.Folder("work");
        m_folder.Folder("results");
        const std::optional<std::string> cases = ReadFileBytes(source / "profile_cases.txt");
        const std::optional<std::string> expected = ReadFileBytes(source / "profile_expected.txt");
        ASSERT_TRUE(cases && expected);
        const ProfileCaseOptions options{m_folder.Path(), m_folder.Path() / "work" / "windows"};
        m_ours = ParseResults(RunProfileCases(*cases, options));
        m_expected = ParseResults(*expected);
    }

    std::string Fixture(const std::string& name) const {
        return ReadFileBytes(m_source / "fixtures" / name).value_or("");
    }

    // Each case line of one of these ops, with our result beside the reference's.
    template <typename Check> void ForEach(const std::set<std::string>& ops, Check check) const {
        for (const auto& [line, expected] : m_expected) {
            if (!ops.count(expected.op))
                continue;
            const auto ours = m_ours.find(line);
            ASSERT_NE(ours, m_ours.end()) << "case line " << line;
            SCOPED_TRACE("case line " + std::to_string(line) + " " + expected.op);
            check(expected, ours->second);
        }
    }

    test::TempDirectory m_folder;
    std::filesystem::path m_source;
    std::map<int, ResultLine> m_ours;
    std::map<int, ResultLine> m_expected;
};

INSTANTIATE_TEST_SUITE_P(Sets, ProfileCases,
                         ::testing::Values(CaseSet{"Recorded", ReferenceFolder},
                                           CaseSet{"Extra", ExtraFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recorded set also holds the files the reference left after its writes.
class RecordedProfileCases : public ProfileCases {
protected:
    void SetUp() override { Run(ReferenceFolder); }
};

TEST_P(ProfileCases, EveryCaseRunsTheSameOperation) {
    ASSERT_EQ(m_ours.size(), m_expected.size());
    for (const auto& [line, expected] : m_expected) {
        EXPECT_EQ(m_ours.at(line).op, expected.op) << "case line " << line;
        EXPECT_EQ(m_ours.at(line).args, expected.args) << "case line " << line;
    }
}

TEST_P(ProfileCases, ReadsReturnTheReferenceResults) {
    ForEach({"get", "section", "names"}, [](const ResultLine& expected, const ResultLine& ours) {
        EXPECT_EQ(ours.fields.at("ret"), expected.fields.at("ret"));
        EXPECT_EQ(ours.fields.count("str"), expected.fields.count("str"));
        if (expected.fields.count("str"))
            EXPECT_EQ(ours.fields.at("str"), expected.fields.at("str"));
        if (expected.fields.count("list"))
            EXPECT_EQ(ours.fields.at("list"), expected.fields.at("list"));
        const std::string& raw = expected.fields.at("raw");
        // A truncated list ends with NUL at [size-1] too, where the reference
        // leaves the byte unwritten. The reference returns size-2 also for a
        // complete list with one byte to spare, which leaves [size-1] alone;
        // the unit tests tell the two apart.
        const std::string_view unwritten = "\\xcc";
        const bool maybeTruncatedList =
            expected.fields.count("list") &&
            std::to_string(std::stoul(expected.args.back()) - 2) == expected.fields.at("ret");
        if (maybeTruncatedList && raw.size() >= unwritten.size() &&
            raw.substr(raw.size() - unwritten.size()) == unwritten) {
            const std::string cut = raw.substr(0, raw.size() - unwritten.size()) + "\\x00";
            EXPECT_TRUE(ours.fields.at("raw") == raw || ours.fields.at("raw") == cut)
                << ours.fields.at("raw");
        } else {
            EXPECT_EQ(ours.fields.at("raw"), raw);
        }
    });
}

TEST_P(ProfileCases, IntegerReadsReturnTheReferenceResults) {
    // A value that is not a number gives the caller's default (the reference gives 0).
    const std::set<std::string> notNumbers = {"n_alpha", "n_spacesign"};
    ForEach({"int"}, [&](const ResultLine& expected, const ResultLine& ours) {
        if (notNumbers.count(expected.args.at(1))) {
            EXPECT_EQ(ours.fields.at("signed"), expected.args.at(2));
            return;
        }
        EXPECT_EQ(ours.fields.at("ret"), expected.fields.at("ret"));
        EXPECT_EQ(ours.fields.at("signed"), expected.fields.at("signed"));
    });
}

TEST_P(ProfileCases, WritesAndFileOperationsSucceedAsTheReference) {
    ForEach({"write", "file", "rm", "seed", "flush", "readonly"},
            [](const ResultLine& expected, const ResultLine& ours) {
                for (const char* field : {"ret", "word", "deleted", "ok", "size"}) {
                    if (expected.fields.count(field))
                        EXPECT_EQ(ours.fields.at(field), expected.fields.at(field)) << field;
                }
            });
}

TEST_P(ProfileCases, FilesAfterWritesKeepEveryUntouchedByte) {
    // Which fixture each file was seeded from, replayed from the cases.
    std::map<std::string, std::string> seeded;
    std::string file;
    for (const auto& [line, expected] : m_expected) {
        const ResultLine& ours = m_ours.at(line);
        if (expected.op == "file")
            file = expected.args.at(0);
        else if (expected.op == "seed")
            seeded[file] = Fixture(std::filesystem::path(expected.args.at(0)).filename());
        else if (expected.op == "rm")
            seeded[file].clear();
        if (expected.op != "dump")
            continue;
        SCOPED_TRACE("case line " + std::to_string(line));
        ASSERT_EQ(ours.fields.count("word"), expected.fields.count("word"));
        if (expected.fields.count("word")) {
            EXPECT_EQ(ours.fields.at("word"), "missing");
            continue;
        }
        EXPECT_TRUE(MatchesReference(DecodeCaseField(ours.fields.at("bytes")),
                                     DecodeCaseField(expected.fields.at("bytes")), seeded[file]));
    }
}

TEST_F(RecordedProfileCases, SavedFilesMatchTheReferenceResults) {
    const std::pair<const char*, const char*> results[] = {
        {"new_file.ini", ""},
        {"settings_after_writes.ini", "settings_crlf.ini"},
        {"mail_after_writes.ini", "mail_lf.ini"},
        {"comments_after_writes.ini", "comments.ini"},
        {"highbytes_after_writes.ini", "highbytes.ini"},
        {"bom_after_writes.ini", "bom_utf8.ini"},
    };
    for (const auto& [result, fixture] : results) {
        SCOPED_TRACE(result);
        const std::optional<std::string> ours = ReadFileBytes(m_folder.Path() / "results" / result);
        const std::optional<std::string> reference = ReadFileBytes(ReferenceFolder / "results" / result);
        ASSERT_TRUE(ours && reference);
        EXPECT_TRUE(MatchesReference(*ours, *reference, *fixture ? Fixture(fixture) : std::string()));
    }
}

} // namespace
} // namespace vnt

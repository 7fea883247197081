/*
 * Pins down how WindowsProfile reads and writes INI files in the manner of the Windows profile
 * functions. The private calls name their file, and a bare name lands in the windows folder given
 * to the constructor; the shorter Get and Write calls use the settings file given there. Each test
 * gets new files from the fixture, and list reads go through Into, which shows exactly which bytes
 * were written.
 */
#include "platform/WindowsProfile.h"

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Fills buffers before a read, so a byte still holding it was not touched.
constexpr char Unwritten = static_cast<char>(0xCC);

class WindowsProfileTest : public ::testing::Test {
protected:
    WindowsProfileTest()
        : m_windows(m_folder.Folder("windows")), m_profile(m_windows, m_windows / "VNT.INI"),
          m_path(m_folder.Write("t.ini", "[A]\r\nkey=value\r\nother=2\r\n[Empty]\r\n[B]\r\n").string()) {}

    // Runs a read into a buffer of size bytes (plus guard bytes) and returns
    // the written part and the result.
    template <typename Read> std::pair<std::string, std::uint32_t> Into(std::uint32_t size, Read read) {
        std::string buffer(size + 2, Unwritten);
        const std::uint32_t result = read(buffer.data(), size);
        // The whole buffer comes back, guard bytes included, so a write past size changes the
        // comparison.
        return {buffer, result};
    }

    // Members are built in this order, and the later ones need the earlier: the folder must exist
    // before the paths inside it are made.
    test::TempDirectory m_folder;
    std::filesystem::path m_windows;
    WindowsProfile m_profile;
    std::string m_path;
};

TEST_F(WindowsProfileTest, KeyListsCutToTinyBuffersEndWithTwoNuls) {
    struct Case {
        std::uint32_t size;
        std::uint32_t result;
        std::string bytes;
    };
    // The full list is key, NUL, other, NUL and a closing NUL: 11 bytes, of which the result
    // counts 10. A cut list reports size - 2, as both NULs at its end are left out: size 10 keeps
    // othe and gives 8. The literals are given a length because embedded NULs would end them
    // early.
    const Case cases[] = {
        {0, 0, std::string(2, Unwritten)},
        {1, 0, std::string("\0", 1) + std::string(2, Unwritten)},
        {2, 0, std::string("\0\0", 2) + std::string(2, Unwritten)},
        {5, 3, std::string("key\0\0", 5) + std::string(2, Unwritten)},
        // Filling the buffer exactly is a cut list too; one byte to spare is not.
        {11, 9, std::string("key\0other\0\0", 11) + std::string(2, Unwritten)},
        {12, 10, std::string("key\0other\0\0", 11) + std::string(3, Unwritten)},
        {10, 8, std::string("key\0othe\0\0", 10) + std::string(2, Unwritten)},
    };
    for (const Case& c : cases) {
        const auto [bytes, result] = Into(c.size, [&](char* buffer, std::uint32_t size) {
            return m_profile.GetPrivateProfileString("A", nullptr, "dflt", buffer, size, m_path.c_str());
        });
        EXPECT_EQ(result, c.result) << "size " << c.size;
        EXPECT_EQ(bytes, c.bytes) << "size " << c.size;
    }
}

TEST_F(WindowsProfileTest, EmptyAndMissingSections) {
    auto [keys, keyCount] = Into(8, [&](char* buffer, std::uint32_t size) {
        return m_profile.GetPrivateProfileString("empty", nullptr, "dflt", buffer, size, m_path.c_str());
    });
    EXPECT_EQ(keyCount, 0u);
    // An empty key list writes one NUL and does not fall back on dflt; the missing section below
    // writes two.
    EXPECT_EQ(keys.substr(0, 2), std::string("\0", 1) + Unwritten);

    auto [section, sectionLength] = Into(8, [&](char* buffer, std::uint32_t size) {
        return m_profile.GetPrivateProfileSection("Missing", buffer, size, m_path.c_str());
    });
    EXPECT_EQ(sectionLength, 0u);
    EXPECT_EQ(section.substr(0, 3), std::string("\0\0", 2) + Unwritten);

    auto [names, namesLength] = Into(32, [&](char* buffer, std::uint32_t size) {
        return m_profile.GetPrivateProfileSectionNames(buffer, size, m_path.c_str());
    });
    // 1 + 5 + 1 letters and a NUL after each name make 10; the closing NUL is the eleventh byte
    // and is not counted.
    EXPECT_EQ(namesLength, 10u);
    EXPECT_EQ(names.substr(0, 12), std::string("A\0Empty\0B\0\0", 11) + Unwritten);
}

TEST_F(WindowsProfileTest, BareFileNameIsInTheWindowsDirectory) {
    EXPECT_TRUE(m_profile.WritePrivateProfileString("S", "k", "v", "bare.ini"));
    EXPECT_EQ(test::ReadFile(m_windows / "bare.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(m_profile.GetPrivateProfileInt("S", "k", 5, "BARE.INI"), 5u);
}

TEST_F(WindowsProfileTest, WriteNullsDeleteAndReportMissingFile) {
    // A null value deletes one key, a null key the whole section, header included.
    EXPECT_TRUE(m_profile.WritePrivateProfileString("A", "key", nullptr, m_path.c_str()));
    EXPECT_TRUE(m_profile.WritePrivateProfileString("B", nullptr, nullptr, m_path.c_str()));
    EXPECT_EQ(test::ReadFile(m_path), "[A]\r\nother=2\r\n[Empty]\r\n");
    // The flush reports FALSE, as on Windows.
    EXPECT_FALSE(m_profile.WritePrivateProfileString(nullptr, nullptr, nullptr, m_path.c_str()));
    EXPECT_FALSE(m_profile.WritePrivateProfileString(nullptr, "k", "v", m_path.c_str()));

    const std::string missing = (m_folder.Path() / "none.ini").string();
    char buffer[8];
    EXPECT_EQ(m_profile.GetPrivateProfileString("A", "k", "d", buffer, sizeof buffer, missing.c_str()), 1u);
    EXPECT_EQ(m_profile.LastError(), WindowsProfile::ErrorFileNotFound);
    EXPECT_EQ(m_profile.GetPrivateProfileInt("A", "k", -1, missing.c_str()), 0xFFFFFFFFu);
}

TEST_F(WindowsProfileTest, SettingsFileForms) {
    EXPECT_EQ(m_profile.GetProfileInt("Preferences", "Sound", 1), 1);
    EXPECT_TRUE(m_profile.WriteProfileInt("Preferences", "Sound", -3));
    EXPECT_EQ(m_profile.GetProfileInt("preferences", "SOUND", 1), -3);
    EXPECT_TRUE(m_profile.WriteProfileString("User", "Name", "Mario"));
    EXPECT_EQ(m_profile.GetProfileString("User", "Name", ""), "Mario");
    EXPECT_TRUE(m_profile.WriteProfileString("User", "Name", nullptr));
    EXPECT_EQ(m_profile.GetProfileString("User", "Name", "none"), "none");
    // Deleting Name leaves the [User] header in place.
    EXPECT_EQ(test::ReadFile(m_windows / "VNT.INI"), "[Preferences]\r\nSound=-3\r\n[User]\r\n");
}

} // namespace
} // namespace vnt

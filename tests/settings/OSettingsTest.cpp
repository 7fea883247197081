/*
 * Exercises OSettings against real INI files in a temporary folder. A typical test writes VNT.INI,
 * loads a store from it, changes or applies values, and then looks at the result in one of two
 * ways: through File, which reads the raw keys, or through a second Loaded store, which shows what
 * the next start would see. The difference matters because some values live in memory alone, some
 * are written but not read back, and some are read from the file at each call. Tables cover viewer
 * keys and damaged files.
 */
#include "settings/OSettings.h"

#include <gtest/gtest.h>

#include "support/TempDirectory.h"
#include "settings/SettingsKeys.h"
#include "platform/FileAttributes.h"

namespace vnt {
namespace {

namespace keys = settings_keys;

class OSettingsTest : public testing::Test {
protected:
    std::filesystem::path SettingsPath() const { return dir.File("VNT.INI"); }
    // A store over VNT.INI of the temporary folder, without a secret store.
    OSettings Loaded() {
        // The null secret store leaves the INI file as the place for the password. The last
        // argument is the scrambling key, which has to match the one given to PasswordScrambler
        // further down.
        OSettings settings(ProfileFile(SettingsPath()), nullptr, "ABCDE");
        settings.Load();
        return settings;
    }
    // Opens the file separately from any loaded store, so the checks see what was written and not
    // what a store remembers.
    ProfileFile File() const { return ProfileFile(SettingsPath()); }

    test::TempDirectory dir;
};

TEST_F(OSettingsTest, WithoutASettingsFileStartsFirstTimeWithDefaults) {
    OSettings settings = Loaded();
    EXPECT_TRUE(settings.FirstStart());
    EXPECT_TRUE(settings.FirstRegistration());
    EXPECT_EQ(settings.GetUserName(), "");
    EXPECT_EQ(settings.GetPassword(), "");
    EXPECT_FALSE(settings.SavePassword());
    EXPECT_TRUE(settings.Sound());
    EXPECT_TRUE(settings.UseRemoteAccess());
    EXPECT_EQ(settings.FrameTimeout(), 30);
    EXPECT_EQ(settings.RequestTimeout(), 50);
    EXPECT_EQ(settings.ConnectTime(), 120);
    EXPECT_EQ(settings.ServerAddress(), "127.0.0.1");
    EXPECT_EQ(settings.AddressPort(), 778);
    EXPECT_EQ(settings.CertificationPort(), 789);
    EXPECT_EQ(settings.Urgent(), 1);
    EXPECT_EQ(settings.Normal(), 2);
    EXPECT_EQ(settings.Advertising(), 3);
    EXPECT_EQ(settings.Attach(), 2);
    EXPECT_TRUE(settings.SendOutboxAtStart());
    EXPECT_FALSE(settings.DownloadMailAtStart());
    EXPECT_TRUE(settings.RetrieveMailOnConnect());
    EXPECT_TRUE(settings.DownloadRestart());
    EXPECT_FALSE(settings.AlreadyCertified());
    EXPECT_EQ(settings.MessageFont(), "");
    EXPECT_STREQ(OSettings::ClientVersion, "2.10a");
    // A viewer without a key reads as "X", which differs from the empty text that stands for the
    // internal viewer.
    for (const char* key : OSettings::ViewerKeys())
        EXPECT_EQ(settings.GetViewer(key), "X") << key;
    EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "loading writes nothing";
}

TEST_F(OSettingsTest, LoadsEveryKeyOfTheFile) {
    // Each value differs from the default tested above, so a key that is not read shows up as a
    // failure. AutoReload=0 is the exception that must have no effect.
    dir.Write("VNT.INI", "[User]\nUsername=mario\nSavePassword=1\nAlreadyCertified=1\n"
                         "[System]\nSound=0\nMessageFont=Arial,10\nUseRAS=0\nTimeoutFrame=12\n"
                         "TimeoutRequest=34\nTcpipAddr=10.1.2.3\nAddressPort=4000\nCertificationPort=4001\n"
                         "[Mail]\nUrgent=7\nNormal=8\nAdvertising=9\nAttach=0\nOutbox=0\nDloadMail=1\n"
                         "[Preferences]\nConnectTime=45\n[Download]\nAutoReload=0\n");
    OSettings settings = Loaded();
    EXPECT_FALSE(settings.FirstStart());
    EXPECT_FALSE(settings.FirstRegistration());
    EXPECT_EQ(settings.GetUserName(), "mario");
    EXPECT_TRUE(settings.SavePassword());
    EXPECT_TRUE(settings.AlreadyCertified());
    EXPECT_FALSE(settings.Sound());
    EXPECT_EQ(settings.MessageFont(), "Arial,10");
    EXPECT_FALSE(settings.UseRemoteAccess());
    EXPECT_EQ(settings.FrameTimeout(), 12);
    EXPECT_EQ(settings.RequestTimeout(), 34);
    EXPECT_EQ(settings.ServerAddress(), "10.1.2.3");
    EXPECT_EQ(settings.AddressPort(), 4000);
    EXPECT_EQ(settings.CertificationPort(), 4001);
    EXPECT_EQ(settings.Urgent(), 7);
    EXPECT_EQ(settings.Normal(), 8);
    EXPECT_EQ(settings.Advertising(), 9);
    EXPECT_EQ(settings.Attach(), 0);
    EXPECT_FALSE(settings.SendOutboxAtStart());
    EXPECT_TRUE(settings.DownloadMailAtStart());
    EXPECT_EQ(settings.ConnectTime(), 45);
    EXPECT_TRUE(settings.DownloadRestart()) << "AutoReload is never read back";
    EXPECT_TRUE(settings.RetrieveMailOnConnect());
}

TEST_F(OSettingsTest, ConnectTimeIsReadFromTheFileEachTime) {
    OSettings settings = Loaded();
    EXPECT_EQ(settings.ConnectTime(), 120);
    // Changes the file behind the loaded store, which must return the new 15 without another Load.
    File().WriteInt(keys::Preferences, keys::ConnectTime, 15);
    EXPECT_EQ(settings.ConnectTime(), 15);
}

TEST_F(OSettingsTest, StoredPasswordIsIgnoredWithoutAUserName) {
    // SavePassword is on and a password is present, yet the missing Username alone is enough to
    // make this a first start with no password.
    dir.Write("VNT.INI", "[User]\nPassword=322720362035\nSavePassword=1\n");
    OSettings settings = Loaded();
    EXPECT_TRUE(settings.FirstStart());
    EXPECT_EQ(settings.GetPassword(), "");
}

TEST_F(OSettingsTest, StoredPasswordIsUnscrambledOnLoad) {
    // The scrambled form uses two hex digits for each character, so these twelve digits give the
    // six letters of the expected password.
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=322720362035\n");
    OSettings settings = Loaded();
    EXPECT_EQ(settings.GetPassword(), "secret") << "loaded whatever SavePassword says";
}

TEST_F(OSettingsTest, SaveUserWithSavePasswordOffDeletesThePassword) {
    // The file starts with a stored password so that the test can show it being deleted; merely
    // not writing a new one would leave the old one behind.
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=322720362035\nSavePassword=0\n");
    OSettings settings = Loaded();
    settings.SetUserName("luigi");
    EXPECT_TRUE(settings.SaveUser());
    EXPECT_EQ(File().GetString(keys::User, keys::Username), "luigi");
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
}

TEST_F(OSettingsTest, SaveUserWithSavePasswordOnRoundTripsEveryByte) {
    std::string password;
    // Steps through 1, 8, 15 and so on up to 253, which gives 37 sample bytes. They include
    // control characters and values above 127 that would not survive as plain INI text, but not
    // zero.
    for (int byte = 1; byte < 256; byte += 7)
        password.push_back(static_cast<char>(byte));
    {
        OSettings settings = Loaded();
        settings.SetUserName("mario");
        settings.SetPassword(password);
        settings.SetSavePassword(true);
        EXPECT_TRUE(settings.SaveUser());
    }
    // Compares the raw key with the scrambler's own output; the load that follows covers the
    // opposite direction.
    EXPECT_EQ(File().GetString(keys::User, keys::Password), PasswordScrambler("ABCDE").Scramble(password));
    OSettings again = Loaded();
    EXPECT_EQ(again.GetPassword(), password);
}

TEST_F(OSettingsTest, EmptyPasswordTextDeletesTheKey) {
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=322720362035\n");
    OSettings settings = Loaded();
    // An empty text removes the key instead of leaving an empty value after "Password=".
    EXPECT_TRUE(settings.StorePassword(""));
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
}

struct ViewerCase {
    const char* name;
    const char* fileLine; // nullptr: no key
    const char* expected;
};

class ViewerTable : public OSettingsTest, public testing::WithParamInterface<ViewerCase> {};

// Writes a file holding just the viewer section and at most one key, then reads that key through
// the Viewer enum.
TEST_P(ViewerTable, ReadsTheViewerKey) {
    std::string file = "[Viewers]\n";
    if (GetParam().fileLine)
        file += std::string("Gif=") + GetParam().fileLine + "\n";
    dir.Write("VNT.INI", file);
    OSettings settings = Loaded();
    EXPECT_EQ(settings.GetViewer(OSettings::Viewer::Gif), GetParam().expected);
}

// There are three outcomes: no key gives "X", the word "Internal" in any mix of cases gives an
// empty text, and anything else comes back unchanged. "Internals" and "Intern" are there to show
// that the whole word is compared and not a prefix.
INSTANTIATE_TEST_SUITE_P(OSettings, ViewerTable,
                         testing::Values(ViewerCase{"missing", nullptr, "X"},
                                         ViewerCase{"internal", "Internal", ""},
                                         ViewerCase{"upper", "INTERNAL", ""},
                                         ViewerCase{"lower", "internal", ""},
                                         ViewerCase{"mixed", "iNtErNaL", ""},
                                         ViewerCase{"program", "/usr/bin/gimp", "/usr/bin/gimp"},
                                         ViewerCase{"longer-word", "Internals", "Internals"},
                                         ViewerCase{"shorter-word", "Intern", "Intern"}),
                         [](const testing::TestParamInfo<ViewerCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// One damaged file and the frame timeout that must still come out of it; 30 is the default and
// means that nothing usable was found.
struct DamagedCase {
    const char* name;
    std::string bytes;
    int frameTimeout;
};

// GoogleTest finds this overload by the argument's namespace and prints the short name. Its
// fallback would dump the object's raw memory instead.
void PrintTo(const DamagedCase& row, std::ostream* out) {
    *out << row.name;
}

std::string AllBytes() {
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte)
            bytes.push_back(static_cast<char>((byte * 37 + round) & 0xFF));
    return bytes;
}

class DamagedFileTable : public OSettingsTest, public testing::WithParamInterface<DamagedCase> {};

// Just the frame timeout varies by row. The other values must keep their defaults even where the
// row damages them, as with "Sound=yes" and the empty TimeoutRequest in the "not-a-number" row.
TEST_P(DamagedFileTable, LoadsWithoutCrashing) {
    dir.Write("VNT.INI", GetParam().bytes);
    OSettings settings = Loaded();
    EXPECT_EQ(settings.FrameTimeout(), GetParam().frameTimeout);
    EXPECT_EQ(settings.RequestTimeout(), 50);
    EXPECT_TRUE(settings.Sound());
    for (const char* key : OSettings::ViewerKeys())
        EXPECT_EQ(settings.GetViewer(key), "X") << key;
}

// The row with zero bytes passes its length, 25, because a string built from the bare literal
// would end at the first zero. An unclosed "[System" opens no section, so its 5 is ignored and 30
// stands. A line of a megabyte must not hide the 9 that follows it, and a last line without a
// newline still counts.
INSTANTIATE_TEST_SUITE_P(
    OSettings, DamagedFileTable,
    testing::Values(
        DamagedCase{"binary-junk", AllBytes(), 30},
        DamagedCase{"nul-bytes", std::string("[System]\0\nTimeoutFrame=\0\n", 25), 30},
        DamagedCase{"huge-line", "[System]\n" + std::string(1 << 20, 'k') + "=1\nTimeoutFrame=9\n", 9},
        DamagedCase{"huge-value", "[System]\nTimeoutFrame=" + std::string(1 << 20, 'x') + "\n", 30},
        DamagedCase{"missing-newline", "[System]\nTimeoutFrame=45", 45},
        DamagedCase{"not-a-number", "[System]\nTimeoutFrame=abc\nSound=yes\nTimeoutRequest=\n", 30},
        DamagedCase{"unclosed-section", "[System\nTimeoutFrame=5\n", 30},
        DamagedCase{"crlf-lines", "[System]\r\nTimeoutFrame=44\r\n", 44}),
    [](const testing::TestParamInfo<DamagedCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(OSettingsTest, DamagedPasswordKeyLoadsWhatCanBeRead) {
    // The pairs 32 and 27 give "se"; the third pair, "2Q", is not hex, and reading stops there
    // while keeping what came before.
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=32272Q\n");
    OSettings settings = Loaded();
    EXPECT_EQ(settings.GetPassword(), "se");
}

TEST_F(OSettingsTest, MailPreferencesAreAppliedAndWritten) {
    OSettings settings = Loaded();
    // Switched off first, so that the later check can show ApplyMailPreferences turning it on
    // again although this test puts no such value into the structure.
    settings.SetRetrieveMailOnConnect(false);
    MailPreferences values;
    // The four numbers are all different, so two keys swapped in writing or reading would be
    // noticed.
    values.urgent = 4;
    values.normal = 5;
    values.advertising = 6;
    values.attach = 7;
    values.sendOutboxAtStart = false;
    values.downloadMailAtStart = true;
    EXPECT_TRUE(settings.ApplyMailPreferences(values));
    EXPECT_TRUE(settings.RetrieveMailOnConnect());
    EXPECT_EQ(settings.Urgent(), 4);

    // A second store has nothing but the file to go by, which proves that the values were written
    // and not just kept in memory.
    OSettings again = Loaded();
    const MailPreferences read = again.CurrentMailPreferences();
    EXPECT_EQ(read.urgent, 4);
    EXPECT_EQ(read.normal, 5);
    EXPECT_EQ(read.advertising, 6);
    EXPECT_EQ(read.attach, 7);
    EXPECT_FALSE(read.sendOutboxAtStart);
    EXPECT_TRUE(read.downloadMailAtStart);
}

TEST_F(OSettingsTest, GeneralPreferencesAreAppliedAndWritten) {
    OSettings settings = Loaded();
    // Starts from the current values, so the fields this test does not touch are applied again as
    // they were.
    GeneralPreferences values = settings.CurrentGeneralPreferences();
    EXPECT_EQ(values.htmlViewer, "X");
    values.sound = false;
    values.downloadRestart = false;
    values.savePassword = true;
    values.messageFont = "Courier New,12";
    values.alreadyCertified = true;
    values.htmlViewer = "/usr/bin/firefox";
    // Once applied, this word reads back as an empty text, while the program path set above reads
    // back unchanged.
    values.pdfViewer = "Internal";
    EXPECT_TRUE(settings.ApplyGeneralPreferences(values));
    EXPECT_FALSE(settings.Sound());
    EXPECT_FALSE(settings.DownloadRestart());
    EXPECT_TRUE(settings.SavePassword());
    EXPECT_TRUE(settings.AlreadyCertified());

    const ProfileFile file = File();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(file.GetInt(keys::System, keys::Sound, -1), 0);
    EXPECT_EQ(file.GetInt(keys::Download, keys::AutoReload, -1), 0);
    EXPECT_EQ(file.GetString(keys::System, keys::MessageFont), "Courier New,12");
    EXPECT_EQ(file.GetInt(keys::User, keys::AlreadyCertified, -1), 1);
    EXPECT_EQ(file.GetInt(keys::User, keys::SavePassword, -1), 1);
    EXPECT_EQ(settings.GetViewer(OSettings::Viewer::HTML), "/usr/bin/firefox");
    EXPECT_EQ(settings.GetViewer(OSettings::Viewer::PDF), "");

    OSettings again = Loaded();
    // The 0 written for AutoReload is in the file, as checked above, but loading does not take it
    // up.
    EXPECT_TRUE(again.DownloadRestart()) << "download restart is 1 at every start";
    EXPECT_FALSE(again.Sound());
}

TEST_F(OSettingsTest, ConnectionPreferencesWriteSocketIniAndKeepItReadOnly) {
    const std::filesystem::path socketIni = dir.File("SOCKET.INI");
    dir.Write("SOCKET.INI", "[SLIP]\nNumber=111\n");
    // The file is read-only before the call, so applying the preferences has to get past that
    // attribute and then set it again.
    ASSERT_TRUE(SetReadOnlyArchive(socketIni));
    OSettings settings = Loaded();
    // The number 111 in the file is not picked up: the store receives the path of SOCKET.INI only
    // when preferences are applied, and reports the default until then.
    EXPECT_EQ(settings.CurrentConnectionPreferences().accessNumber, OSettings::DefaultTelPrimary);

    ConnectionPreferences values;
    values.accessNumber = "0612345";
    values.prefix = "06";
    values.usePAP = true;
    EXPECT_TRUE(settings.ApplyConnectionPreferences(values, socketIni));
    EXPECT_EQ(ProfileFile(socketIni).GetString(keys::Slip, keys::Number), "0612345");
    EXPECT_TRUE(IsReadOnly(socketIni));
    // These values come from the store's memory, whereas the number checked above came from the
    // file.
    const ConnectionPreferences read = settings.CurrentConnectionPreferences();
    EXPECT_EQ(read.accessNumber, "0612345");
    EXPECT_EQ(read.prefix, "06");
    EXPECT_TRUE(read.usePAP);
    EXPECT_EQ(settings.TelPrimary(), "0612345");
}

TEST_F(OSettingsTest, ConnectionPreferencesCreateAMissingSocketIniReadOnly) {
    const std::filesystem::path socketIni = dir.File("SOCKET.INI");
    OSettings settings = Loaded();
    ConnectionPreferences values;
    values.accessNumber = "0299";
    // With no file to start from, the same call must create one and leave it read-only, just as it
    // does with an existing one.
    EXPECT_TRUE(settings.ApplyConnectionPreferences(values, socketIni));
    EXPECT_EQ(ProfileFile(socketIni).GetString(keys::Slip, keys::Number), "0299");
    EXPECT_TRUE(IsReadOnly(socketIni));
}

TEST_F(OSettingsTest, RegistrationWritesPersonalDataButNotTheUser) {
    // Personal data without a Username still counts as a first registration, which is why
    // savePassword comes out on while the stored fields are filled in.
    dir.Write("VNT.INI", "[User]\nNome=Mario\nData Nascita=01/02/70\n");
    OSettings settings = Loaded();
    RegistrationData values = settings.CurrentRegistration();
    EXPECT_TRUE(values.savePassword) << "save password starts on for a first registration";
    EXPECT_EQ(values[PersonalField::Nome], "Mario");
    EXPECT_EQ(values[PersonalField::DataNascita], "01/02/70");

    values.userName = "mrossi";
    values.password = "pw";
    values.savePassword = false;
    // Each field gets its own index as text, from "v0" upwards, so the loop over PersonalDataKeys
    // below can tell whether every value landed under the key of the same position.
    for (std::size_t i = 0; i < values.personalData.size(); ++i)
        values.personalData[i] = "v" + std::to_string(i);
    EXPECT_TRUE(settings.ApplyRegistration(values));
    EXPECT_EQ(settings.GetUserName(), "mrossi");
    EXPECT_EQ(settings.GetPassword(), "pw");
    EXPECT_FALSE(settings.SavePassword());
    EXPECT_EQ(settings.PersonalData(PersonalField::Hobby), "v8");
    EXPECT_FALSE(settings.ExtraRegistrationText().empty());
    EXPECT_LE(settings.ExtraRegistrationText().size(), 15u);

    const ProfileFile file = File();
    for (std::size_t i = 0; i < OSettings::PersonalDataKeys().size(); ++i)
        EXPECT_EQ(file.GetString(keys::User, OSettings::PersonalDataKeys()[i]), "v" + std::to_string(i));
    EXPECT_EQ(file.GetString(keys::User, "Hobby"), "v8");
    EXPECT_EQ(file.GetString(keys::User, "Professione"), "v9");
    // The new name and password are held in memory at this point, as the getters above show;
    // applying a registration leaves both keys out of the file.
    EXPECT_FALSE(file.HasKey(keys::User, keys::Username));
    EXPECT_FALSE(file.HasKey(keys::User, keys::Password));
}

TEST_F(OSettingsTest, ExtraRegistrationTextIsCutAndPersonalIndexesAreChecked) {
    OSettings settings = Loaded();
    // Forty characters go in and the first fifteen are kept, the same limit that the registration
    // test checks.
    settings.SetExtraRegistrationText(std::string(40, 'e'));
    EXPECT_EQ(settings.ExtraRegistrationText(), std::string(15, 'e'));
    // Indexes outside the list are ignored when setting and read as an empty text, so neither call
    // may touch a neighbouring field.
    settings.SetPersonalData(18, "nothing");
    settings.SetPersonalData(-1, "nothing");
    EXPECT_EQ(settings.PersonalData(18), "");
    EXPECT_EQ(settings.PersonalData(-1), "");
}

TEST_F(OSettingsTest, FirstCertificationEndsFirstStart) {
    OSettings settings = Loaded();
    ASSERT_TRUE(settings.FirstRegistration());
    // One call clears both first-time flags in memory and writes AlreadyCertified, so no separate
    // save is needed.
    EXPECT_TRUE(settings.MarkCertified());
    EXPECT_FALSE(settings.FirstStart());
    EXPECT_FALSE(settings.FirstRegistration());
    EXPECT_EQ(File().GetInt(keys::User, keys::AlreadyCertified, 0), 1);
}

TEST_F(OSettingsTest, NewPasswordIsSavedOnlyWhenSavePasswordIsOn) {
    dir.Write("VNT.INI", "[User]\nUsername=mario\n");
    OSettings settings = Loaded();
    // With SavePassword off the password changes in memory but no key appears in the file. Once it
    // is switched on, the same call writes the key, and a second store can load it.
    EXPECT_TRUE(settings.ApplyNewPassword("uno"));
    EXPECT_EQ(settings.GetPassword(), "uno");
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
    settings.SetSavePassword(true);
    EXPECT_TRUE(settings.ApplyNewPassword("due"));
    OSettings again = Loaded();
    EXPECT_EQ(again.GetPassword(), "due");
}

} // namespace
} // namespace vnt

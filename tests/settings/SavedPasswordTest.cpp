/*
 * Runs the settings against a real INI file in a temporary folder and a fake secret store, then
 * checks which of the two ends up holding the password. With a working store the password goes
 * there and the file's Password key disappears; with no store, or one that refuses writes, the
 * scrambled text goes into the file with mode 0600. Most tests save or write a starting state,
 * load it through a new OSettings, and inspect the file and the fake separately. The last test
 * drives SavedPassword directly.
 */
#include "settings/SavedPassword.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "FakeSecretStore.h"
#include "support/TempDirectory.h"
#include "settings/OSettings.h"
#include "settings/SettingsKeys.h"

namespace vnt {
namespace {

namespace keys = settings_keys;

// Permission bits only, without the file type. A file that can't be examined gives 0, which fails
// a comparison with 0600 instead of passing unnoticed.
unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 0777u;
}

// The saved password seen through the store: where it lands depending on
// whether the desktop's secret store answers.
class SavedPasswordTest : public testing::Test {
protected:
    std::filesystem::path SettingsPath() const { return dir.File("VNT.INI"); }
    // Each call builds a new OSettings and loads it, so a value seen through it came from the file
    // or the store, not from an earlier object. The fixed key "ABCDE" is what turns "secret" into
    // 322720362035 in these tests.
    OSettings Loaded(SecretStore* secrets) {
        OSettings settings(ProfileFile(SettingsPath()), secrets, "ABCDE");
        settings.Load();
        return settings;
    }
    ProfileFile File() const { return ProfileFile(SettingsPath()); }
    // Loads first, then changes the user fields and saves them, as a user editing existing
    // settings would. A null store is accepted.
    void SaveMario(SecretStore* secrets, const std::string& password) {
        OSettings settings = Loaded(secrets);
        settings.SetUserName("mario");
        settings.SetPassword(password);
        settings.SetSavePassword(true);
        EXPECT_TRUE(settings.SaveUser());
    }

    test::TempDirectory dir;
    test::FakeSecretStore store;
};

TEST_F(SavedPasswordTest, WithAStoreThePasswordStaysOutOfTheFile) {
    SaveMario(&store, "secret");
    EXPECT_EQ(store.secrets["mario"], "secret");
    EXPECT_EQ(File().GetString(keys::User, keys::Username), "mario");
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
    // Searches the raw text as well, so the scrambled password can't hide under some other key or
    // section.
    EXPECT_EQ(dir.Read("VNT.INI").find("322720362035"), std::string::npos);

    OSettings again = Loaded(&store);
    EXPECT_EQ(again.GetPassword(), "secret");
}

TEST_F(SavedPasswordTest, AnOldPasswordKeyMovesIntoTheStore) {
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=322720362035\nSavePassword=1\n");
    OSettings settings = Loaded(&store);
    EXPECT_EQ(settings.GetPassword(), "secret");
    EXPECT_EQ(store.secrets["mario"], "secret");
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
    EXPECT_EQ(File().GetString(keys::User, keys::Username), "mario");

    // The file no longer has the password, so this second load can only get it from the store.
    OSettings again = Loaded(&store);
    EXPECT_EQ(again.GetPassword(), "secret");
}

TEST_F(SavedPasswordTest, AnOldKeyStaysWhenTheStoreRefusesIt) {
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=322720362035\n");
    store.refuseWrites = true;
    OSettings settings = Loaded(&store);
    EXPECT_EQ(settings.GetPassword(), "secret");
    EXPECT_TRUE(File().HasKey(keys::User, keys::Password)) << "never lose the only copy";
}

TEST_F(SavedPasswordTest, WithoutAStoreTheScrambledKeyIsWrittenOwnerOnly) {
    dir.Write("VNT.INI", "[System]\nSound=1\n");
    // Starting from 0644 shows that saving tightens an existing file, not merely that a new one is
    // created with narrow rights.
    std::filesystem::permissions(SettingsPath(), std::filesystem::perms(0644));
    store.available = false;
    SaveMario(&store, "secret");
    EXPECT_EQ(File().GetString(keys::User, keys::Password), "322720362035");
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
    EXPECT_TRUE(store.secrets.empty());

    // Later single-key writes must not widen the mode again.
    EXPECT_TRUE(File().WriteInt(keys::System, keys::Sound, 0));
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);

    OSettings again = Loaded(&store);
    EXPECT_EQ(again.GetPassword(), "secret");
}

TEST_F(SavedPasswordTest, ANullStoreBehavesAsUnavailable) {
    SaveMario(nullptr, "secret");
    EXPECT_EQ(File().GetString(keys::User, keys::Password), "322720362035");
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
}

TEST_F(SavedPasswordTest, AStoreThatRefusesWritesFallsBackToTheFile) {
    store.refuseWrites = true;
    SaveMario(&store, "secret");
    EXPECT_EQ(File().GetString(keys::User, keys::Password), "322720362035");
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
}

TEST_F(SavedPasswordTest, SavePasswordOffRemovesItFromStoreAndFile) {
    // Together with the line written below, this leaves a copy in both places, and switching the
    // option off has to clear both.
    SaveMario(&store, "secret");
    // A stale scrambled key from a run without the store.
    File().WriteString(keys::User, keys::Password, "322720362035");

    OSettings settings = Loaded(&store);
    settings.SetSavePassword(false);
    EXPECT_TRUE(settings.SaveUser());
    // count() leaves the map alone, whereas indexing with [] would insert an empty entry for
    // "mario".
    EXPECT_EQ(store.secrets.count("mario"), 0u);
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
    EXPECT_EQ(Loaded(&store).GetPassword(), "");
}

TEST_F(SavedPasswordTest, NoUserNameMeansNoPasswordIsLookedUpOrMigrated) {
    dir.Write("VNT.INI", "[User]\nPassword=322720362035\n");
    // An entry under the empty name acts as bait: a lookup made without a user name would return
    // "leftover" instead of "".
    store.secrets[""] = "leftover";
    OSettings settings = Loaded(&store);
    EXPECT_EQ(settings.GetPassword(), "");
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(File().HasKey(keys::User, keys::Password));
}

// An empty Password key must not be moved like a real one, since that would overwrite "kept" in
// the store with nothing.
TEST_F(SavedPasswordTest, AnEmptyOldKeyIsDroppedAndTheStoreIsRead) {
    dir.Write("VNT.INI", "[User]\nUsername=mario\nPassword=\n");
    store.secrets["mario"] = "kept";
    OSettings settings = Loaded(&store);
    EXPECT_EQ(settings.GetPassword(), "kept");
    EXPECT_FALSE(File().HasKey(keys::User, keys::Password));
}

TEST_F(SavedPasswordTest, StoreIsKeyedByTheUserName) {
    SavedPassword saved(&store, PasswordScrambler("ABCDE"));
    ProfileFile file(SettingsPath());
    EXPECT_TRUE(saved.Store(file, "anna", "a1"));
    // The second user must not displace the first, and a name never stored reads as an empty
    // password.
    EXPECT_TRUE(saved.Store(file, "bruno", "b2"));
    EXPECT_EQ(saved.Load(file, "anna"), "a1");
    EXPECT_EQ(saved.Load(file, "bruno"), "b2");
    EXPECT_EQ(saved.Load(file, "carla"), "");
}

} // namespace
} // namespace vnt

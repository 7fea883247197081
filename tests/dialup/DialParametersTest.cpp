/*
 * Checks how the parameters of a call are put together from the user's settings, and how the
 * dial-up settings are read from the profile file. With UsePAP off the fixed account is sent; with
 * it on, the user's name goes with the password or, at a first registration, with the registration
 * text. The tests change the fixture's settings and then build the parameters anew, so each result
 * reflects the values of that moment.
 */
#include "dialup/DialParameters.h"

#include "dialup/DialUpFixture.h"
#include "settings/SettingsKeys.h"

namespace vnt::test {
namespace {

class DialParametersTest : public DialUpFixture {
protected:
    void SetPap(bool on) { settings.Profile().WriteInt("Preferences", "UsePAP", on ? 1 : 0); }
    // Sets together the three values that make up a first registration. Nothing puts them back, so
    // they hold for the rest of the test.
    void MakeFirstRegistration() {
        settings.SetFirstStart(true);
        settings.SetAlreadyCertified(false);
        settings.SetExtraRegistrationText(OSettings::RegistrationMark);
    }
};

TEST_F(DialParametersTest, WithoutPapTheFixedAccountIsUsedWhoeverTheUserIs) {
    SetPap(false);
    // The order matters: the first registration cannot be undone within the test, so the ordinary
    // user has to come first.
    for (bool firstRegistration : {false, true}) {
        if (firstRegistration)
            MakeFirstRegistration();
        const ras::RasDialParams params = BuildDialParameters(settings, dialUp);
        EXPECT_EQ(params.userName, "guest");
        EXPECT_EQ(params.password, "fisso77");
    }
}

TEST_F(DialParametersTest, WithPapTheSubscriberCertifiesTheLine) {
    SetPap(true);
    settings.SetFirstStart(false);
    const ras::RasDialParams params = BuildDialParameters(settings, dialUp);
    EXPECT_EQ(params.entryName, "Varneta");
    EXPECT_EQ(params.userName, "mario");
    EXPECT_EQ(params.password, "segreto");
    EXPECT_EQ(params.callbackNumber, "");
    EXPECT_EQ(params.domain, "");
}

TEST_F(DialParametersTest, FirstRegistrationWithPapSendsTheRegistrationTextBetweenAmpersands) {
    SetPap(true);
    MakeFirstRegistration();
    const ras::RasDialParams params = BuildDialParameters(settings, dialUp);
    EXPECT_EQ(params.userName, "mario");
    // Only the password field changes: the name stays mario, and the mark with two ampersands on
    // each side takes the place of segreto.
    EXPECT_EQ(params.password, std::string("&&") + OSettings::RegistrationMark + "&&");
}

TEST_F(DialParametersTest, DialsTheStoredAccessNumberOrTheFirstNode) {
    // No TelPrimary is stored yet, so the default number is dialled.
    EXPECT_EQ(BuildDialParameters(settings, dialUp).phoneNumber, "02,40401000");
    settings.Profile().WriteString("Preferences", "TelPrimary", "06,777888");
    EXPECT_EQ(BuildDialParameters(settings, dialUp).phoneNumber, "06,777888");
}

TEST_F(DialParametersTest, SettingsGiveTheFixedAccountTheDiallerAndTheModems) {
    // The profile has no DialUp section yet, so this reads the defaults. It is separate from the
    // fixture's dialUp, whose password is set by hand.
    DialUpSettings read = DialUpSettings::Read(settings);
    EXPECT_EQ(read.fixedUserName, "guest");
    EXPECT_EQ(read.fixedPassword, "");
    EXPECT_TRUE(read.UsesEmulatedModem());
    ASSERT_EQ(read.devices.size(), 1u);
    EXPECT_EQ(read.devices[0].deviceName, DialUpSettings::EmulatedModem);

    ProfileFile& file = settings.Profile();
    file.WriteString("DialUp", "User", "vntdl");
    // Stored scrambled, because Read() unscrambles the value; it must arrive at the same key for
    // the password to come back unchanged.
    file.WriteString("DialUp", "Password",
                     PasswordScrambler(PasswordScrambler::KeyFromEnvironment()).Scramble("pw12345"));
    file.WriteString("DialUp", "Dialer", "/usr/sbin/pppd call varneta");
    file.WriteString("DialUp", "Modem1", "Modem USR 56k");
    file.WriteString("DialUp", "Modem2", "Modem interno");
    read = DialUpSettings::Read(settings);
    EXPECT_EQ(read.fixedUserName, "vntdl");
    EXPECT_EQ(read.fixedPassword, "pw12345");
    // Naming a dialler program switches the emulated modem off, and Modem1 and Modem2 replace it
    // in the device list in that order.
    EXPECT_FALSE(read.UsesEmulatedModem());
    ASSERT_EQ(read.devices.size(), 2u);
    EXPECT_EQ(read.devices[1].deviceName, "Modem interno");
    // The file never holds the dial-up password in clear.
    EXPECT_EQ(file.GetString("DialUp", "Password").find("pw12345"), std::string::npos);
}

} // namespace
} // namespace vnt::test

/*
 * Checks the phonebook entry "Varneta": when it is created, when it is left alone and how its
 * modem is changed later. The access layer takes the device list when it is made, so tests that
 * need other modems set them before the first call to Access(). Results are read back through the
 * same layer, and the recorded prompts show whether the user was told of a failure.
 */
#include "dialup/DialParameters.h"
#include "dialup/DialUpFixture.h"
#include "dialup/ModemChoice.h"
#include "dialup/UpdatePhonebookEntry.h"

namespace vnt::test {
namespace {

using PhonebookEntryTest = DialUpFixture;

TEST_F(PhonebookEntryTest, AMissingEntryIsCreatedForTheFirstModem) {
    dialUp.devices = {{"modem", "Primo"}, {"modem", "Secondo"}};
    // This call asks whether the name is free for a new entry: Success means that there is no such
    // entry yet, AlreadyExists that there is one.
    EXPECT_EQ(Access().RasValidateEntryName("Varneta"), ras::error::Success);
    UpdatePhonebookEntry(Access(), prompts, "02,123456");

    EXPECT_EQ(Access().RasValidateEntryName("Varneta"), ras::error::AlreadyExists);
    ras::RasEntry entry;
    ASSERT_EQ(Access().RasGetEntryProperties("Varneta", entry), ras::error::Success);
    EXPECT_EQ(entry.localPhoneNumber, "02,123456");
    EXPECT_EQ(entry.deviceName, "Primo");
    EXPECT_EQ(entry.deviceType, "modem");
    EXPECT_EQ(entry.framingProtocol, ras::FramingPpp);
    EXPECT_EQ(entry.netProtocols, ras::NetProtocolIp);
    // Compared as a whole, so a further option bit would fail the test just as a missing one
    // would.
    EXPECT_EQ(entry.options, ras::option::SoftwareCompression | ras::option::ModemLights |
                                 ras::option::RemoteDefaultGateway | ras::option::IpHeaderCompression);
    EXPECT_EQ(entry.script, "c:\\windows\\inf\\Rna.inf");
    EXPECT_TRUE(entry.areaCode.empty() && entry.countryCode.empty() && entry.countryId.empty());
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PhonebookEntryTest, AnExistingEntryIsLeftAsItIs) {
    UpdatePhonebookEntry(Access(), prompts, "02,123456");
    // The entry exists by now, so this number is ignored and the first one stays.
    UpdatePhonebookEntry(Access(), prompts, "06,999");
    ras::RasEntry entry;
    ASSERT_EQ(Access().RasGetEntryProperties("Varneta", entry), ras::error::Success);
    EXPECT_EQ(entry.localPhoneNumber, "02,123456");
}

TEST_F(PhonebookEntryTest, WithoutAModemTheUserIsToldAndNothingIsCreated) {
    dialUp.devices.clear();
    UpdatePhonebookEntry(Access(), prompts, "02,123456");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "RasEnumDevices ha ritornato un errore...!?!?");
    EXPECT_EQ(prompts.Messages()[0].owner, NoWindow);
    EXPECT_EQ(prompts.Messages()[0].title, "");
    // Success again means that the name is still free, so no half-filled entry was left behind.
    EXPECT_EQ(Access().RasValidateEntryName("Varneta"), ras::error::Success);
}

TEST_F(PhonebookEntryTest, AChosenModemGoesIntoTheEntry) {
    dialUp.devices = {{"modem", "Primo"}, {"modem", "Secondo"}};
    EXPECT_FALSE(ApplyModemChoice(Access(), "Secondo")); // no entry yet
    UpdatePhonebookEntry(Access(), prompts, "02,123456");
    EXPECT_EQ(ModemNames(Access()), (std::vector<std::string>{"Primo", "Secondo"}));
    EXPECT_EQ(EntryModem(Access()), "Primo");

    EXPECT_TRUE(ApplyModemChoice(Access(), "Secondo"));
    EXPECT_EQ(EntryModem(Access()), "Secondo");
    // A modem that is not among the devices is refused, and the entry keeps the one chosen before.
    EXPECT_FALSE(ApplyModemChoice(Access(), "Sconosciuto"));
    EXPECT_EQ(EntryModem(Access()), "Secondo");
    ras::RasEntry entry;
    // Read back to show that changing the modem kept the rest of the entry, here the phone number.
    Access().RasGetEntryProperties("Varneta", entry);
    EXPECT_EQ(entry.localPhoneNumber, "02,123456");
}

} // namespace
} // namespace vnt::test

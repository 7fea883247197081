/*
 * Checks the modem test report and the storage of initialisation strings. A report is built from a
 * name, a string and an emulated flag, while loading and saving go through a profile file in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include "dialogs/ModemSettings.h"
#include "dialup/DialUpSettings.h"
#include "platform/ProfileFile.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

TEST(ModemSettingsTest, EmulatedModemAnswersItsInitialisationStringAsAHayesModem) {
    // The AT prefix counts in either letter case and is enough alone. A missing prefix, a control
    // character such as the carriage return, or a byte beyond ASCII is refused.
    const struct {
        const char* init;
        bool ok;
    } cases[] = {
        {"AT&F", true}, {"atz", true},    {"AT&FE0V1S0=0", true}, {"AT", true},      {"", false},
        {"&F", false},  {"ATZ\r", false}, {"XT&F", false},        {"AT\xE8", false},
    };
    for (const auto& row : cases) {
        const std::string report = ModemTestReport({"Modem emulato Varneta", row.init, true});
        EXPECT_EQ(report == "Il modem risponde: OK", row.ok) << row.init << ": " << report;
    }
    // Sixty characters are the limit.
    EXPECT_EQ(ModemTestReport({"", "AT" + std::string(58, 'Z'), true}), "Il modem risponde: OK");
    // AT plus 59 letters makes 61 characters, one too many, while 2 + 58 = 60 still passes.
    EXPECT_NE(ModemTestReport({"", "AT" + std::string(59, 'Z'), true}).find("ERROR"), std::string::npos);
    // A modem that is not emulated gets no OK even for a valid string.
    EXPECT_NE(ModemTestReport({"USR", "AT&F", false}).find("Prova non disponibile"), std::string::npos);
}

TEST(ModemSettingsTest, InitialisationStringsAreKeptPerModemName) {
    test::TempDirectory folder;
    ProfileFile file(folder.Path() / "vnt.ini");
    auto modems = LoadModemSettings({"Primo", DialUpSettings::EmulatedModem}, file);
    ASSERT_EQ(modems.size(), 2u);
    // Nothing is stored yet, so this is the default.
    EXPECT_EQ(modems[0].initString, "AT&F");
    EXPECT_FALSE(modems[0].emulated);
    EXPECT_TRUE(modems[1].emulated);
    modems[0].initString = "ATZ";
    ASSERT_TRUE(SaveModemSettings(modems, file));
    EXPECT_EQ(file.GetString("DialUp", "Init Primo"), "ATZ");
    // Another order of the layer's modems finds each its own string.
    const auto again = LoadModemSettings({DialUpSettings::EmulatedModem, "Primo"}, file);
    EXPECT_EQ(again[1].initString, "ATZ");
    // The emulated modem's own string is untouched by the change to Primo.
    EXPECT_EQ(again[0].initString, "AT&F");
}

} // namespace
} // namespace vnt

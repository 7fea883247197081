/*
 * Checks the rules that decide whether a registration page may be left. Each page check takes the
 * collected data and returns either nothing or one refusal, made of the control at fault and the
 * box to show. The tests start from a complete record and spoil parts of it, so that the expected
 * refusal depends only on what was spoiled. User names have a rule of their own, tested apart from
 * the pages.
 */
#include <gtest/gtest.h>

#include "dialogs/RegistrationChecks.h"
#include "dialogs/UserNameRule.h"

namespace vnt {
namespace {

using F = PersonalField;

// Gives a record that passes both page checks when the confirmation is "segreta" and consent is
// given. A field that becomes compulsory must be added here, or the tests that expect no refusal
// will fail.
RegistrationData Complete() {
    RegistrationData data;
    data.userName = "mario.rossi";
    data.password = "segreta";
    data[F::Via] = "Via Roma 1";
    data[F::Nome] = "Mario";
    data[F::Cognome] = "Rossi";
    data[F::CAP] = "00100";
    data[F::Citta] = "Roma";
    data[F::Provincia] = "RM";
    data[F::DataNascita] = "30/04/70";
    data[F::Professione] = "Impiegato";
    data[F::Sesso] = "M";
    data[F::AreaLavorativa] = "Trasporti";
    data[F::InternetSpeed] = "modem fino a 14.4";
    data[F::Interesse] = "Lavoro";
    data[F::LuogoConnessione] = "Casa";
    data[F::ConoscenzaVNT] = "Un conoscente";
    data[F::Preferenze] = "News e informazioni";
    return data;
}

TEST(UserNameRuleTest, PiecesOfSmallLettersDigitsAndUnderscores) {
    // The dot separates pieces, and each piece starts with a small letter: digits and underscores
    // may only follow, so "a1_b.c2" passes while "2mario" and "mario._x" do not. An empty piece is
    // refused at the start or in the middle, yet a single dot at the end is accepted.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"mario.rossi_2", true},
        {"m", true},
        {"a1_b.c2", true},
        {"mario.", true},
        {"Mario", false},
        {"2mario", false},
        {"mario..rossi", false},
        {"mario@rossi", false},
        {".mario", false},
        {"mario._x", false},
        {"mario rossi", false},
        {"mario-rossi", false},
        {"", false},
        {"mario.Rossi", false},
        {"\xE8lena", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(UserNameWellFormed(row.name), row.accepted) << row.name;
}

TEST(RegistrationChecksTest, ConsentComesFirstWhateverElseIsMissing) {
    // All the data is empty too, so the consent box 1112 has to win over the missing user name,
    // 1012.
    const auto refusal = CheckPersonalPage(RegistrationData{}, "", false);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, 1112);
    EXPECT_EQ(
        refusal->box.text,
        "Non avendo prestato il Suo consenso non e' possibile effettuare la registrazione dei suoi dati");
    EXPECT_EQ(refusal->box.title, "");
    EXPECT_FALSE(CheckPersonalPage(Complete(), "segreta", true));
}

TEST(RegistrationChecksTest, PersonalPageNamesTheFirstMissingFieldInItsOrder) {
    // Each row empties its field and every field after it: the row's own
    // message shows, so the order is the table's.
    const struct {
        const char* name;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*empty)(RegistrationData&);
        int control;
        const char* text;
    } rows[] = {
        {"user-name", [](RegistrationData& d) { d.userName.clear(); }, 1012,
         "Lo username deve essere specificato"},
        {"password", [](RegistrationData& d) { d.password.clear(); }, 1000,
         "La password deve essere specificata"},
        {"address", [](RegistrationData& d) { d[F::Via].clear(); }, 1015,
         "L'indirizzo deve essere specificato"},
        {"first-name", [](RegistrationData& d) { d[F::Nome].clear(); }, 1011,
         "Il nome proprio deve essere specificato"},
        {"surname", [](RegistrationData& d) { d[F::Cognome].clear(); }, 1013,
         "Il cognome deve essere specificato"},
        {"postal-code", [](RegistrationData& d) { d[F::CAP].clear(); }, 1016,
         "Il CAP deve essere specificato"},
        {"city", [](RegistrationData& d) { d[F::Citta].clear(); }, 1018,
         "La citt\xE0 deve essere specificata"},
        {"province", [](RegistrationData& d) { d[F::Provincia].clear(); }, 1017,
         "La provincia deve essere specificata"},
        {"birth-date", [](RegistrationData& d) { d[F::DataNascita].clear(); }, 1020,
         "Inserire la data nel formato: gg/mm/aa"},
    };
    for (std::size_t first = 0; first < std::size(rows); ++first) {
        SCOPED_TRACE(rows[first].name);
        RegistrationData data = Complete();
        // With first = 3, for example, the user name, password and address stay filled while
        // everything from the first name to the birth date is emptied. The refusal must then name
        // control 1011; a check made out of order would name a later one.
        for (std::size_t i = first; i < std::size(rows); ++i)
            rows[i].empty(data);
        // A different confirmation is the last check of all.
        const auto refusal = CheckPersonalPage(data, "diversa", true);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->control, rows[first].control);
        EXPECT_EQ(refusal->box.text, rows[first].text);
    }
}

TEST(RegistrationChecksTest, BadUserNameBirthDateAndConfirmationHaveTheirOwnBoxes) {
    RegistrationData data = Complete();
    // The name is present but breaks the rule, so it gets a text and a title other than those of a
    // missing name, on the same control.
    data.userName = "Mario";
    auto refusal = CheckPersonalPage(data, "segreta", true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, 1012);
    EXPECT_EQ(refusal->box.title, "VNT Client - Avviso");
    EXPECT_EQ(refusal->box.text, "Nome di utente non valido");
    EXPECT_EQ(refusal->box.icon, PromptIcon::Exclamation);

    data = Complete();
    // April has thirty days, so this date has the right format but does not exist. It is told
    // apart from an empty date by its text, not by its control.
    data[F::DataNascita] = "31/04/70";
    refusal = CheckPersonalPage(data, "segreta", true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, 1020);
    EXPECT_EQ(refusal->box.text, "Giorno non corretto");
    EXPECT_EQ(refusal->box.icon, PromptIcon::Stop);

    // The confirmation differs only in its last letter. The refusal points at the password field,
    // 1000, rather than at the confirmation.
    refusal = CheckPersonalPage(Complete(), "segreto", true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, 1000);
    EXPECT_EQ(refusal->box.text, "Errore nella digitazione della password");

    // Company, hobbies and telephone may stay empty.
    data = Complete();
    // Complete() does not set these three. Clearing them here keeps the test valid if it ever
    // does.
    data[F::Azienda].clear();
    data[F::Hobby].clear();
    data[F::Telefono].clear();
    EXPECT_FALSE(CheckPersonalPage(data, "segreta", true));
}

TEST(RegistrationChecksTest, AdditionalPageWantsEveryListInItsOrder) {
    // The order is that of the checks, not of the control ids: 1022 comes before 1002, and 1095
    // before 1091's successors.
    const std::pair<F, int> order[] = {
        {F::Professione, 1022},   {F::Sesso, 1002},      {F::AreaLavorativa, 1091},
        {F::InternetSpeed, 1095}, {F::Interesse, 1099},  {F::LuogoConnessione, 1098},
        {F::ConoscenzaVNT, 1096}, {F::Preferenze, 1097},
    };
    for (std::size_t first = 0; first < std::size(order); ++first) {
        RegistrationData data = Complete();
        // The same cumulative emptying as for the personal page. As the text is identical for each
        // field, only the control shows which check refused.
        for (std::size_t i = first; i < std::size(order); ++i)
            data[order[i].first].clear();
        const auto refusal = CheckAdditionalPage(data);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->control, order[first].second);
        EXPECT_EQ(refusal->box.text, "Per favore riempi tutti i campi.");
    }
    // A gap in the middle is found even though the fields on both sides of it are filled.
    RegistrationData onlySex = Complete();
    onlySex[F::Sesso].clear();
    EXPECT_EQ(CheckAdditionalPage(onlySex)->control, 1002);
    EXPECT_FALSE(CheckAdditionalPage(Complete()));
}

} // namespace
} // namespace vnt

/*
 * Runs the password change command against a real user store and checks the message box script
 * sent back and, through Certify, which password the store accepts afterwards.
 */
#include "core/AccountCommands.h"
#include "core/UserStore.h"

#include "ContentFixture.h"

namespace {

// The session's subscriber is the seeded "demo" (password "varneta").
class AccountCommandsTest : public content_test::ContentFixture {
protected:
    AccountCommandsTest() {
        std::string reason;
        const bool opened =
            m_users.Open((m_directory.Path() / "vntd.sqlite").string(), vntd::StoreOptions{10, {}}, reason);
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed open is only
        // recorded here.
        EXPECT_TRUE(opened) << reason;
        vntd::RegisterAccountCommands(m_dispatcher, m_users);
    }
    vntd::UserStore m_users;
};

TEST_F(AccountCommandsTest, ChangePasswordReplacesTheHashAndSaysSo) {
    // As the client writes it: the quoted password and a trailing blank.
    const auto answer = Ask("CHANGEPWD \"nuova\" ");
    EXPECT_EQ(Script(answer), "MSGBOX \"La password \xE8 stata cambiata.\"\n");
    EXPECT_TRUE(m_users.Certify("demo", "nuova").certified);
    EXPECT_FALSE(m_users.Certify("demo", "varneta").certified);
}

TEST_F(AccountCommandsTest, ChangePasswordKeepsQuotesAndRefusesBadPasswords) {
    // A doubled quote inside the quoted argument stands for one quote, so the stored password is
    // a"b.
    EXPECT_EQ(Script(Ask("CHANGEPWD \"a\"\"b\" ")), "MSGBOX \"La password \xE8 stata cambiata.\"\n");
    EXPECT_TRUE(m_users.Certify("demo", "a\"b").certified);

    // The first password has 16 characters, one over the limit of 15; the second command carries
    // none at all.
    for (const char* refused : {"CHANGEPWD \"sedicicaratteri!\" ", "CHANGEPWD"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(Script(Ask(refused)),
                  "MSGBOX \"La nuova password non \xE8 valida: deve avere da 1 a 15 caratteri.\"\n");
        EXPECT_TRUE(m_users.Certify("demo", "a\"b").certified) << "the old password stays";
    }
}

} // namespace

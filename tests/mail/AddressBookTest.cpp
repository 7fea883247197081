/*
 * Checks the address book kept in an INI file and the user search that queries the server. The
 * book tests prepare the file or leave it absent, drive an AddressBook over it, then compare both
 * its entries and the keys on disk. The search test uses a recording sender instead of a
 * connection.
 */
#include <gtest/gtest.h>

#include <string>

#include "MailboxFixture.h"
#include "mail/AddressBook.h"
#include "mail/UserSearch.h"
#include "platform/BitmapIds.h"
#include "platform/ProfileFile.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

class AddressBookTest : public testing::Test {
protected:
    std::filesystem::path File() const { return temp.File("RUBRICA.INI"); }
    void WriteBook(const std::string& lines) { temp.Write("RUBRICA.INI", "[AddressBook]\r\n" + lines); }
    // Reads through a new ProfileFile on each call, so the tests see what the book wrote to disk,
    // not what it holds in memory.
    std::string Value(const std::string& key) const {
        return ProfileFile(File()).GetString("AddressBook", key);
    }

    test::TempDirectory temp;
};

TEST_F(AddressBookTest, ANewEntryTakesTheHighestNumberReadPlusOne) {
    // ADR3 has no \xA7 between name and address, so it yields no entry. The literal is split
    // before "anna" because 'a' is a hex digit and would extend the \xA7 escape.
    WriteBook("ADR1=Anna\xA7"
              "anna\r\nADR5=Luca\xA7luca@esterno.example\r\nADR3=senza separatore\r\n");
    AddressBook book(File(), "varneta.it");
    ASSERT_EQ(book.Entries().size(), 2u);
    EXPECT_EQ(book.Entries()[0].icon, bitmaps::ServiceAddress);
    EXPECT_EQ(book.Entries()[1].icon, bitmaps::InternetAddress);
    const AddressBook::Entry* added = book.Add("Pia", "pia");
    ASSERT_NE(added, nullptr);
    // The numbers read are 1 and 5, so the new one is 5 + 1 = 6; the gap from 2 to 4 is not
    // filled.
    EXPECT_EQ(added->number, 6u);
    EXPECT_EQ(Value("ADR6"), "Pia\xA7pia");
}

TEST_F(AddressBookTest, TheServiceDomainIsCutAndAnyOtherDomainKept) {
    AddressBook book(File(), "varneta.it");
    const AddressBook::Entry* own = book.Add("Anna", "anna@varneta.it");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->address, "anna");
    EXPECT_EQ(own->icon, bitmaps::ServiceAddress);
    const AddressBook::Entry* other = book.Add("Anna fuori", "anna@varneta.example");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->address, "anna@varneta.example");
    EXPECT_EQ(other->icon, bitmaps::InternetAddress);
    // Modify takes a position counted from 0, whereas the key carries the entry's number: position
    // 1 is ADR2. The new address is in the service domain, so the icon changes too.
    EXPECT_TRUE(book.Modify(1, "Anna dentro", "anna2@varneta.it"));
    EXPECT_EQ(Value("ADR2"), "Anna dentro\xA7"
                             "anna2");
    EXPECT_EQ(book.Entries()[1].icon, bitmaps::ServiceAddress);
}

TEST_F(AddressBookTest, NinetyNineEntriesStayTheLimitAfterADeletion) {
    std::string lines;
    for (int i = 1; i <= 99; ++i)
        lines += "ADR" + std::to_string(i) + "=N" + std::to_string(i) + "\xA7u" + std::to_string(i) + "\r\n";
    WriteBook(lines);
    AddressBook book(File(), "varneta.it");
    EXPECT_TRUE(book.Full());
    EXPECT_TRUE(book.Remove(0));
    EXPECT_FALSE(ProfileFile(File()).HasKey("AddressBook", "ADR1"));
    // 98 entries remain, but ADR99 is still the highest, so the next number would be 100.
    EXPECT_TRUE(book.Full());
    EXPECT_EQ(book.Add("Nuovo", "nuovo"), nullptr);
}

TEST_F(AddressBookTest, EmptyNameOrAddressAddsNothing) {
    AddressBook book(File(), "varneta.it");
    EXPECT_EQ(book.Add("", "anna"), nullptr);
    EXPECT_EQ(book.Add("Anna", ""), nullptr);
    // Neither opening the book nor a refused Add creates the file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AddressBookTest, TheFilterHidesAKindButCountsIt) {
    WriteBook("ADR1=Anna\xA7"
              "anna\r\nADR2=Luca\xA7luca@x.example\r\n");
    AddressBook book(File(), "varneta.it", AddressBook::HideInternet);
    ASSERT_EQ(book.Entries().size(), 1u);
    EXPECT_EQ(book.Entries()[0].name, "Anna");
}

TEST(UserSearch, SendsQueryUserAndKeepsTheAnswers) {
    test::RecordingSender sender;
    UserSearch search(sender);
    EXPECT_FALSE(search.Search(""));
    EXPECT_TRUE(sender.requests.empty());
    ASSERT_TRUE(search.Search("ann\"a"));
    ASSERT_EQ(sender.requests.size(), 1u);
    // A quote inside the search text is doubled, and the command ends with a blank.
    EXPECT_EQ(sender.requests[0].command, "QUERYUSER \"ann\"\"a\" ");
    EXPECT_EQ(sender.requests[0].name.code, 28);
    EXPECT_TRUE(sender.requests[0].waitsForAnswer);
    search.AddSearchResult("Abbonato Varneta", "anna");
    EXPECT_EQ(UserSearch::RowText(search.Results()[0]), "Abbonato Varneta\tanna");
    // A new search drops the earlier results at once, before an answer comes in.
    search.Search("luca");
    EXPECT_TRUE(search.Results().empty());
}

} // namespace
} // namespace vnt

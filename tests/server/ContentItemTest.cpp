/*
 * Checks how pictures and texts reach the client, either for one control of an open form or as
 * something to show by itself. Items arrive as their own packets, and the script tells the client
 * where to use them: CTLNUMBER for a control, a whole form for a document, VIEWITEM for a picture.
 * A control that is given its number asks for the item, so the session must not repeat that line
 * for an item it has already sent to the control. One test reads the document numbers from the
 * database, so newly seeded documents are covered as well.
 */
#include "ContentFixture.h"

namespace {

using content_test::Contains;

class ContentItemTest : public content_test::ContentFixture {};

TEST_F(ContentItemTest, GetItemControlSendsTheItemThenMakesTheControlReloadIt) {
    const auto answer = Ask("GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007");
    ASSERT_EQ(answer.items.size(), 1u);
    const std::string& picture = answer.items.at(2007);
    EXPECT_EQ(picture.substr(0, 6), "GIF89a");
    EXPECT_GT(picture.size(), 508u) << "a picture of more than one frame";
    EXPECT_EQ(Script(answer), "SELROOM \"CINEMA\"\nCTLNUMBER \"TESTATA\" 2007\n");
}

TEST_F(ContentItemTest, PictureButtonsGetWindowsBitmaps) {
    // Bitmaps start with the letters BM, while the pictures in the other tests are GIF files.
    const auto answer = Ask("GETITEMCONTROL \"MAIN_FORM\" \"POSTA\" 2101");
    EXPECT_EQ(answer.items.at(2101).substr(0, 2), "BM");
}

TEST_F(ContentItemTest, AControlAskingAgainForAnItemItWasSentGetsNoReload) {
    // Both requests must run in one session, because what is tested is the session's memory of the
    // item sent to this control.
    Ask("GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007");
    // A client whose cache does not keep the item would ask for ever.
    const auto again = Ask("GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007");
    EXPECT_TRUE(again.items.count(2007));
    EXPECT_FALSE(again.script.has_value());
}

TEST_F(ContentItemTest, GetItemControlOfAMissingItemOrAOddNameSendsNoScript) {
    // An item that doesn't exist, an empty control name, a line break inside a name and a command
    // without arguments. Names are copied into script lines, where a line break would begin a
    // second command. Even the existing item 2007 is held back when the name is refused.
    for (const char* request :
         {"GETITEMCONTROL \"CINEMA\" \"TESTATA\" 999", "GETITEMCONTROL \"CINEMA\" \"\" 2007",
          "GETITEMCONTROL \"CINE\nMA\" \"TESTATA\" 2007", "GETITEMCONTROL"}) {
        SCOPED_TRACE(request);
        const auto answer = Ask(request);
        EXPECT_FALSE(answer.script.has_value());
        EXPECT_TRUE(answer.items.empty());
    }
}

// The text box of a document loads its item only when the number is set again
// after the form; every seeded document must do that, with its text sent ahead.
TEST_F(ContentItemTest, EveryDocumentLoadsItsTextIntoTheTextBox) {
    auto documents = m_store.Database().Prepare("SELECT number, text_item FROM documents");
    // All rows are read before the first request, so the statement is not in the middle of its
    // results while the session uses the same store.
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
    while (documents.Step())
        rows.emplace_back(documents.Int(0), documents.Int(1));
    ASSERT_GT(rows.size(), 5u);
    for (const auto& [number, textItem] : rows) {
        SCOPED_TRACE(number);
        // A document without a text item would have nothing to load, so the seed must give each
        // one a number other than 0.
        ASSERT_NE(textItem, 0);
        const auto answer = Ask("GETITEM " + std::to_string(number));
        // Throws if the item was not sent, which also fails the test.
        EXPECT_FALSE(answer.items.at(static_cast<std::uint32_t>(textItem)).empty());
        const std::string script = Script(answer);
        // Document 502, for example, has the room DOCUMENTO_502. The lines must close the script,
        // because the room is selected again after ENDFORM before the number can be set on its
        // text box.
        const std::string tail = "\nENDFORM\nSELROOM \"DOCUMENTO_" + std::to_string(number) +
                                 "\"\nCTLNUMBER \"TESTO\" " + std::to_string(textItem) + "\n";
        // The length is compared first, since a shorter script would make the subtraction wrap
        // around and substr throw.
        EXPECT_TRUE(script.size() >= tail.size() && script.substr(script.size() - tail.size()) == tail)
            << script;
    }
}

TEST_F(ContentItemTest, AScreenWithAGuideLoadsItAfterTheForm) {
    const std::string script = Script(Ask("GO INTERNET"));
    const std::string tail = "\nSELROOM \"INTERNET\"\nCTLNUMBER \"PRIMI_PASSI\" 2641\n";
    // Fatal, so the subtraction in the next check can't go below zero.
    ASSERT_GT(script.size(), tail.size());
    EXPECT_EQ(script.substr(script.size() - tail.size()), tail) << "after the form and its list entries";
    // The guide's item then comes through the control request, once with the reload.
    const auto first = Ask("GETITEMCONTROL \"INTERNET\" \"PRIMI_PASSI\" 2641");
    EXPECT_TRUE(first.items.count(2641));
    EXPECT_TRUE(Contains(Script(first), "CTLNUMBER \"PRIMI_PASSI\" 2641"));
}

TEST_F(ContentItemTest, GetItemOfAnAnnouncementOpensItsDocumentWithTheItemsAhead) {
    // The announcement's number is also that of its document. Both items the form refers to by
    // SETNUMBER, the text 2502 and the picture 2005, come in the same answer.
    const auto answer = Ask("GETITEM 502");
    EXPECT_TRUE(Contains(answer.items.at(2502), "\r\n")) << "texts have the client's line ends";
    EXPECT_EQ(answer.items.at(2502).rfind("Nuovo servizio: pubblica il tuo curriculum\r\n", 0), 0u);
    EXPECT_TRUE(answer.items.count(2005));
    const std::string script = Script(answer);
    EXPECT_EQ(
        script.rfind("BEGINFORM \"DOCUMENTO_502\" \"Nuovo servizio: pubblica il tuo curriculum\" 0\n", 0),
        0u);
    EXPECT_TRUE(Contains(script, "SETNUMBER 2502\n"));
    EXPECT_TRUE(Contains(script, "SETNUMBER 2005\n"));
}

TEST_F(ContentItemTest, GetItemOfAPictureShowsItWithItsViewer) {
    const auto answer = Ask("GETITEM 2012");
    EXPECT_EQ(answer.items.at(2012).substr(0, 3), "GIF");
    // A picture has no document, so the script holds one line that shows the item itself and opens
    // no form.
    EXPECT_EQ(Script(answer), "VIEWITEM 2012 0 7\n");
    // An unknown number still gets a script, unlike an unknown item asked for by a control, so the
    // user sees a message.
    EXPECT_EQ(Script(Ask("GETITEM 77")),
              "MSGBOX \"L'elemento richiesto non \xE8 al momento disponibile.\"\n");
}

} // namespace

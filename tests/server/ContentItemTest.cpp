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
    const auto answer = Ask("GETITEMCONTROL \"MAIN_FORM\" \"POSTA\" 2101");
    EXPECT_EQ(answer.items.at(2101).substr(0, 2), "BM");
}

TEST_F(ContentItemTest, AControlAskingAgainForAnItemItWasSentGetsNoReload) {
    Ask("GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007");
    // A client whose cache does not keep the item would ask for ever.
    const auto again = Ask("GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007");
    EXPECT_TRUE(again.items.count(2007));
    EXPECT_FALSE(again.script.has_value());
}

TEST_F(ContentItemTest, GetItemControlOfAMissingItemOrAOddNameSendsNoScript) {
    for (const char* request :
         {"GETITEMCONTROL \"CINEMA\" \"TESTATA\" 999", "GETITEMCONTROL \"CINEMA\" \"\" 2007",
          "GETITEMCONTROL \"CINE\nMA\" \"TESTATA\" 2007", "GETITEMCONTROL"}) {
        SCOPED_TRACE(request);
        const auto answer = Ask(request);
        EXPECT_FALSE(answer.script.has_value());
        EXPECT_TRUE(answer.items.empty());
    }
}

TEST_F(ContentItemTest, GetItemOfAnAnnouncementOpensItsDocumentWithTheItemsAhead) {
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
    EXPECT_EQ(Script(answer), "VIEWITEM 2012 0 7\n");
    EXPECT_EQ(Script(Ask("GETITEM 77")),
              "MSGBOX \"L'elemento richiesto non \xE8 al momento disponibile.\"\n");
}

} // namespace

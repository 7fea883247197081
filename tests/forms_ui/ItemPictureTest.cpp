/*
 * Checks how picture, button and edit controls in a room show a numbered item taken from the local
 * cache, and what they do when it is absent. Each test adds controls, opens the room and inspects
 * the widget found by name. A missing item leads to one GETITEMCONTROL request carrying the room,
 * the control and the item number; placing the file in the cache and setting the number again
 * stands for the answer. The request code differs by control: 7 for pictures, 37 for buttons, 8
 * for edits.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include <fstream>

#include "PictureFiles.h"
#include "RoomFixture.h"
#include "widgets/ui/CPictureButton.h"
#include "forms/model/ui/ItemPictureView.h"

namespace vnt::test {
namespace {

class ItemPictureTest : public RoomFixture {};

TEST_F(ItemPictureTest, MissingItemShowsScaricaThenThePictureOnceItArrives) {
    // In these tests the flag is false while the room is still being built and true once it is
    // open, when the widget has to follow the change at once.
    Add(ControlClass::ItemPicture, "CARTINA", 10, 10, 120, 80).SetNumber(17, false);
    Open();
    auto* picture = Find<ItemPictureView>("CARTINA");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Path().filename(), "SCARICA.GIF");
    EXPECT_FALSE(picture->Picture().isNull());

    ASSERT_EQ(sender.sent.size(), 1u);
    const ServerRequest& asked = sender.sent[0];
    EXPECT_EQ(asked.command, "GETITEMCONTROL \"PROVA\" \"CARTINA\" 17");
    EXPECT_EQ(asked.name.code, 7);
    EXPECT_EQ(asked.name.priority, 3u);
    EXPECT_FALSE(asked.name.checked);
    EXPECT_TRUE(asked.waitsForAnswer);

    // The item packet writes the cache; the answer's script shows the item again.
    WritePicture(items.ItemFilePath(17), "GIF", 33, 21, "green");
    // Setting the same number again must not be skipped as unchanged: this second call is what
    // makes the view look in the cache and replace the placeholder.
    Control("CARTINA")->SetNumber(17, true);
    EXPECT_EQ(picture->Path(), items.ItemFilePath(17));
    EXPECT_EQ(picture->Picture().size(), QSize(33, 21));
    EXPECT_EQ(sender.sent.size(), 1u) << "a cached item is not asked for again";
}

TEST_F(ItemPictureTest, CachedItemOfAnyExtensionIsShownAtOnce) {
    WritePicture(ItemsFolder() / "17.GIF", "GIF", 10, 12, "blue");
    // A near miss for control B, which wants item 5: the number must match the whole file name, so
    // 15.ITM does not count and B still sends a request. Control A finds item 17 although its
    // extension is GIF and not ITM.
    WritePicture(ItemsFolder() / "15.ITM", "GIF", 5, 5, "red");
    Add(ControlClass::ItemPicture, "A", 10, 10, 60, 60).SetNumber(17, false);
    Add(ControlClass::ItemPicture, "B", 80, 10, 60, 60).SetNumber(5, false);
    Open();
    EXPECT_EQ(Find<ItemPictureView>("A")->Path().filename(), "17.GIF");
    EXPECT_EQ(Find<ItemPictureView>("B")->Path().filename(), "SCARICA.GIF");
    EXPECT_EQ(sender.Commands(), std::vector<std::string>{"GETITEMCONTROL \"PROVA\" \"B\" 5"});
}

TEST_F(ItemPictureTest, PictureWithoutItemAsksNothingAndClearEmptiesIt) {
    Add(ControlClass::ItemPicture, "VUOTA", 10, 10, 60, 60);
    Open();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(Find<ItemPictureView>("VUOTA")->Picture().isNull());
    // Nothing was cached for item 3, so the picture that appears is the placeholder. Clear then
    // has to remove that as well.
    Control("VUOTA")->SetNumber(3, true);
    EXPECT_FALSE(Find<ItemPictureView>("VUOTA")->Picture().isNull());
    Control("VUOTA")->Clear();
    EXPECT_TRUE(Find<ItemPictureView>("VUOTA")->Picture().isNull());
}

TEST_F(ItemPictureTest, PictureIsDrawnFromTheCornerOverItsBackground) {
    // The 10 x 10 picture is smaller than its 40 x 40 control, which leaves background to look at.
    // Point (5, 5) lies inside the picture, while the point 5 pixels in from the far corner lies
    // outside it.
    WritePicture(ItemsFolder() / "9.ITM", "BMP", 10, 10, "red");
    OFormControl& picture = Add(ControlClass::ItemPicture, "P", 0, 0, 40, 40);
    picture.SetNumber(9, false);
    picture.SetBackgroundColour({0, 0, 255});
    picture.SetBorder(true);
    Open();
    const QImage shot = Find<ItemPictureView>("P")->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 0)) << "border";
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 0, 0)) << "picture";
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() - 5), QColor(0, 0, 255)) << "background";
}

// --- Picture buttons --------------------------------------------------------

class PictureButtonItemTest : public RoomFixture {};

TEST_F(PictureButtonItemTest, BitmapItemBecomesTheButtonsPicture) {
    WritePicture(ItemsFolder() / "40.ITM", "BMP", 24, 16, "yellow");
    Add(ControlClass::PictureButton, "B", 10, 10, 60, 30).SetNumber(40, false);
    Open();
    EXPECT_EQ(Find<CPictureButton>("B")->Picture().size(), QSize(24, 16));
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PictureButtonItemTest, GifItemIsTheWrongFormat) {
    // Same .ITM extension as the accepted bitmap above, so the refusal comes from the contents. An
    // item picture does show GIF data; a button takes it as an error, stays empty and raises one
    // message.
    WritePicture(ItemsFolder() / "41.ITM", "GIF", 24, 16, "yellow");
    Add(ControlClass::PictureButton, "B", 10, 10, 60, 30).SetNumber(41, false);
    Open();
    EXPECT_TRUE(Find<CPictureButton>("B")->Picture().isNull());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].title, "VNT Client - Errore");
    EXPECT_EQ(prompts.Messages()[0].text, "Formato non corretto");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Stop);
}

TEST_F(PictureButtonItemTest, MissingItemIsAskedUnderTheButtonsName) {
    Add(ControlClass::PictureButton, "B", 10, 10, 60, 30).SetNumber(42, false);
    Open();
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "GETITEMCONTROL \"PROVA\" \"B\" 42");
    EXPECT_EQ(sender.sent[0].name.code, 37);
}

// --- Edit fields showing an item's text ----------------------------------------

class EditItemTest : public RoomFixture {};

TEST_F(EditItemTest, MissingTextItemShowsTheDownloadNoteThenTheText) {
    Add(ControlClass::Edit, "NOTE", 10, 10, 120, 12);
    Open();
    // Set after Open, so the note and the request come from the change of number and not from
    // building the room.
    Control("NOTE")->SetNumber(8, true);
    EXPECT_EQ(Find<QLineEdit>("NOTE")->text(), QStringLiteral("In scaricamento..."));
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].name.code, 8);

    // The temporary stream is closed at the end of this statement, so all 100 characters are on
    // disk before the next line looks for them.
    std::ofstream(items.ItemFilePath(8), std::ios::binary) << std::string(100, 'x');
    Control("NOTE")->SetNumber(8, true);
    EXPECT_EQ(Find<QLineEdit>("NOTE")->text(), QString(100, QLatin1Char('x')))
        << "longer than the limit of 80";
}

} // namespace
} // namespace vnt::test

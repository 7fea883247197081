/*
 * Builds two sample rooms that between them use most kinds of control, and saves a picture of each
 * for inspection by eye. The automatic checks are few: the picture must exist, be written to disk,
 * and show the room's background near the canvas corner. Each test describes the form first, then
 * calls Open and last Shoot, since Shoot grabs the frame that Open creates.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "RoomFixture.h"
#include "forms/script/Codes.h"
#include "platform/BitmapIds.h"

namespace vnt::test {
namespace {

// Screenshots of rooms for the eye: written to the temporary folder's
// "vnt-room-shots" (or $VNT_SHOTS_DIR) so that a change in how forms look
// can be checked by looking at them.
std::filesystem::path ShotsFolder() {
    // An empty variable counts the same as an unset one.
    const QByteArray configured = qgetenv("VNT_SHOTS_DIR");
    std::filesystem::path folder = configured.isEmpty()
                                       ? std::filesystem::temp_directory_path() / "vnt-room-shots"
                                       : std::filesystem::path(configured.toStdString());
    std::filesystem::create_directories(folder);
    return folder;
}

class RoomScreenshotTest : public RoomFixture {
protected:
    // Pumps first so that queued updates are in the picture. The pixel checked at the end must be
    // free of controls; the forms here start 8 dialog units from the left, which is 12 pixels at a
    // base width of 6.
    void Shoot(const char* name) {
        Pump();
        const QImage shot = frame->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const std::filesystem::path path = ShotsFolder() / name;
        ASSERT_TRUE(shot.save(QString::fromStdString(path.string())));
        // The room's grey shows around the controls.
        EXPECT_EQ(view->Canvas()->grab().toImage().pixelColor(2, 2), CRoomView::Background);
    }

    // The form owns the control; the reference lets a caller add font, colour or border before the
    // room opens.
    OFormControl& Label(const char* name, const char* text, int x, int y, int width) {
        OFormControl& label = Add(ControlClass::Label, name, x, y, width, 9);
        label.SetText(text, false);
        return label;
    }
};

TEST_F(RoomScreenshotTest, SubscriptionForm) {
    form->SetTitle("Iscrizione al servizio");
    OFormControl& heading = Label("TITOLO", "Dati dell'abbonato", 8, 6, 200);
    heading.SetFont("Arial", 16, false);
    heading.SetTextColour({0, 0, 128});
    Add(ControlClass::Frame, "RIGA", 8, 20, 284, 1).SetOption(codes::FrameGrey);

    Label("LNOME", "Nome:", 8, 30, 50);
    Add(ControlClass::Edit, "NOME", 62, 28, 100, 12).SetText("Mario", false);
    Label("LCOGNOME", "Cognome:", 8, 46, 50);
    Add(ControlClass::Edit, "COGNOME", 62, 44, 100, 12).SetText("Rossi", false);
    Label("LPWD", "Parola chiave:", 8, 62, 52);
    OFormControl& password = Add(ControlClass::Edit, "PWD", 62, 60, 100, 12);
    password.SetPassword(true);
    password.SetText("segreto", false);

    // A hex escape takes in every hex digit that follows it. Here the colon ends it, but a letter
    // from a to f straight after E0 would become part of the number.
    Label("LCITTA", "Citt\xE0:", 8, 78, 50);
    OFormControl& city = Add(ControlClass::ComboBox, "CITTA", 62, 76, 100, 60);
    city.AddEntry("Milano", 1, 0, "");
    city.AddEntry("Roma", 2, 0, "");
    city.AddEntry("Torino", 3, 0, "");

    OFormControl& news = Add(ControlClass::CheckButton, "NOTIZIE", 62, 94, 120, 10);
    news.SetText("Ricevi le novit\xE0 per posta", false);
    news.SetCheck(1);

    // The item cache starts with SCARICA.GIF alone and the recorder answers no request, so the
    // picture of item 77 does not arrive and the control is shown without it.
    Add(ControlClass::ItemPicture, "LOGO", 184, 28, 108, 76).SetNumber(77, false);

    Label("LNOTE", "Note:", 8, 110, 50);
    OFormControl& notes = Add(ControlClass::MultiLineEdit, "NOTE", 62, 110, 230, 36);
    notes.SetText("Abbonamento annuale.\r\nPagamento con carta di credito.", false);

    Label("LSERVIZI", "Servizi scelti:", 8, 152, 60);
    // Hides the fixture's member of the same name for the rest of this test; Add still uses the
    // member.
    OFormControl& services = Add(ControlClass::ListBox, "SERVIZI", 62, 152, 230, 44);
    services.SetTabStops({100});
    services.AddEntry("Cinema\tprogrammazione", 1, 0, "");
    services.AddEntry("Meteo\tprevisioni", 2, 0, "");
    services.AddEntry("Posta\tcasella personale", 3, 0, "");

    OFormControl& ok = Add(ControlClass::PushButton, "OK", 176, 204, 54, 14);
    ok.SetText("Conferma", false);
    ok.SetDefault();
    Add(ControlClass::PushButton, "ANNULLA", 238, 204, 54, 14).SetText("Annulla", false);
    Add(ControlClass::SearchButton, "CERCA", 8, 204, 54, 14);
    // Hands the form over to the room and leaves the fixture's pointer empty, so all controls have
    // to be added before this.
    Open();
    Shoot("room-subscription.png");
}

TEST_F(RoomScreenshotTest, ServiceListRoom) {
    form->SetTitle("Servizi");
    // Without a border here and with one on NOTA below, so that one picture shows both styles.
    Label("INTRO", "Scegli un servizio con un doppio clic:", 8, 6, 200).SetBorder(false);
    OFormControl& list = Add(ControlClass::ServiceList, "ELENCO", 8, 18, 200, 80);
    list.SetTabStops({120});
    list.AddEntry("Cinema\tprima visione", 1, 112, "CINEMA");
    list.AddEntry("Posta in arrivo\t3 messaggi", 2, 124, "");
    list.AddEntry("Annunci\toggi", 3, 122, "");
    list.AddEntry("Forum\tdiscussioni", 4, 126, "");
    OFormControl& note = Add(ControlClass::Label, "NOTA", 8, 104, 200, 12);
    note.SetText("Varneta - il servizio in linea", false);
    note.SetAlignment(codes::AlignCentre);
    note.SetBackgroundColour({255, 255, 225});
    note.SetBorder(true);
    OFormControl& go = Add(ControlClass::PictureButton, "VAI", 216, 18, 50, 40);
    go.SetText("Vai", false);
    go.SetBitmap(static_cast<int>(bitmaps::SubjectCinema));
    Open();
    Shoot("room-services.png");
}

} // namespace
} // namespace vnt::test

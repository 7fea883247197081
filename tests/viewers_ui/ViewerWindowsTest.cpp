#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>

#include "forms_ui/Screenshots.h"
#include "platform/ProfileFile.h"
#include "platform_qt/TestApplication.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "viewers/ui/CViewerPicture.h"
#include "viewers/ui/CViewerText.h"
#include "viewers/ui/OPicture.h"
#include "viewers/ui/ViewerRegistration.h"

namespace vnt {
namespace {

// The base directory is fixed at build time by a macro, so these are files of the source tree;
// anything a test writes goes to dir instead.
std::filesystem::path Sample(const char* name) {
    return std::filesystem::path(VNT_SOURCE_DIR) / "server" / "content" / "files" / name;
}

class ViewerWindowsTest : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    ViewerWindowsTest() {
        area.resize(640, 420);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        // The members, viewers among them, are built before this body runs. A registration that
        // read its settings only at construction would miss these entries.
        for (const char* format : {"JPEG", "PCX", "Text", "Gif"})
            settings.Profile().WriteString("Viewers", format, "Internal");
    }
    // Asks the area afresh on each call and filters by qobject_cast, so Open<QMdiSubWindow>()
    // matches every subwindow. The pointers stay owned by Qt.
    template <typename Viewer> std::vector<Viewer*> Open() {
        std::vector<Viewer*> viewers;
        for (QMdiSubWindow* window : area.subWindowList())
            if (auto* viewer = qobject_cast<Viewer*>(window))
                viewers.push_back(viewer);
        return viewers;
    }

    // Declaration order matters here: members are built top to bottom and destroyed in reverse.
    // settings needs dir for its path, and viewers refers to area, prompts and settings, so it
    // comes last and is destroyed first.
    test::ApplicationUser application;
    test::TempDirectory dir;
    OSettings settings{ProfileFile(dir.File("VNT.INI")), nullptr};
    ScriptedPrompts prompts;
    QMdiArea area;
    ViewerRegistration viewers{{area, prompts, settings, NoWindow}};
};

TEST_F(ViewerWindowsTest, EveryPictureFormatLoads) {
    for (const char* name :
         {"panorama.bmp", "panorama.gif", "panorama.jpg", "panorama.tif", "panorama.pcx", "panorama.tga"}) {
        OPicture picture;
        EXPECT_TRUE(picture.Load(Sample(name))) << name;
        EXPECT_EQ(picture.Width(), 96) << name;
        EXPECT_EQ(picture.Height(), 64) << name;
    }
    OPicture broken;
    // The data begins with a GIF signature, so a check of the first bytes alone would not be
    // enough to refuse it.
    EXPECT_FALSE(broken.Load(dir.Write("broken.gif", "GIF89a but nothing else")));
}

TEST_F(ViewerWindowsTest, OpaquePicturesAreHeldAtEightBitsAndFewColoursStayExact) {
    QImage trueColour(256, 64, QImage::Format_RGB32);
    // Red and green together differ at each pixel, giving 256 * 64 = 16384 colours, so a palette
    // of 256 cannot hold them all.
    for (int y = 0; y < trueColour.height(); ++y)
        for (int x = 0; x < trueColour.width(); ++x)
            trueColour.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    const QImage reduced = OPicture::AtEightBits(trueColour);
    EXPECT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_LE(reduced.colorCount(), 256);
    EXPECT_EQ(reduced.size(), trueColour.size());
    // Dithered, so close to the original on average rather than pixel by pixel.
    long long difference = 0;
    for (int y = 0; y < trueColour.height(); ++y)
        for (int x = 0; x < trueColour.width(); ++x)
            difference += std::abs(qRed(reduced.pixel(x, y)) - qRed(trueColour.pixel(x, y)));
    // Only red is compared. The integer average passes while the summed difference is under 32 *
    // 16384 = 524288.
    EXPECT_LT(difference / (trueColour.width() * trueColour.height()), 32);

    QImage fewColours(40, 10, QImage::Format_RGB32);
    for (int x = 0; x < fewColours.width(); ++x)
        for (int y = 0; y < fewColours.height(); ++y)
            fewColours.setPixel(x, y, qRgb(x * 6, 200 - x, (y % 2) * 100)); // 80 colours
    const QImage kept = OPicture::AtEightBits(fewColours);
    EXPECT_EQ(kept.format(), QImage::Format_Indexed8);
    // Converting back compares the colours themselves, so the order of the palette does not
    // matter. 40 columns times 2 row parities fit in 256 entries without loss.
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), fewColours);

    QImage transparent(8, 8, QImage::Format_ARGB32);
    transparent.fill(qRgba(10, 20, 30, 40));
    // One colour would fit a palette easily; it is the alpha of 40 that keeps the image at 32
    // bits.
    EXPECT_EQ(OPicture::AtEightBits(transparent).format(), QImage::Format_ARGB32);

    OPicture photo;
    ASSERT_TRUE(photo.Load(Sample("panorama.jpg")));
    EXPECT_EQ(photo.Image().format(), QImage::Format_Indexed8);
}

TEST_F(ViewerWindowsTest, PaintFillsTheBandsAroundThePicture) {
    OPicture picture;
    ASSERT_TRUE(picture.Load(Sample("panorama.bmp")));
    picture.SetBackground(Qt::magenta);
    // Larger than the 96 by 64 picture, which leaves a band from x = 96 on the right and one from
    // y = 64 below. The black fill shows that the magenta comes from Paint.
    QImage canvas(200, 120, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The inner block destroys the painter, which ends painting on canvas before its pixels
        // are read.
        QPainter painter(&canvas);
        picture.Paint(painter, 0, 0, canvas.rect());
    }
    EXPECT_EQ(canvas.pixelColor(150, 30), QColor(Qt::magenta)); // right of it
    EXPECT_EQ(canvas.pixelColor(30, 100), QColor(Qt::magenta)); // below it
    EXPECT_EQ(canvas.pixelColor(10, 10), picture.Image().pixelColor(10, 10));
    picture.Free();
    EXPECT_FALSE(picture.IsLoaded());
}

TEST_F(ViewerWindowsTest, DispatchOpensPictureAndTextViewersAndRefusesLargeText) {
    // Upper and lower case extensions are mixed on purpose of the check: both must reach the same
    // kind of viewer.
    viewers.ViewFileByExtension(Sample("panorama.jpg").string(), "JPG");
    viewers.ViewFileByExtension(Sample("panorama.pcx").string(), "pcx");
    viewers.ViewFileByExtension(Sample("leggimi.txt").string(), "TXT");
    ASSERT_EQ(Open<CViewerPicture>().size(), 2u);
    ASSERT_EQ(Open<CViewerText>().size(), 1u);
    EXPECT_EQ(Open<CViewerText>()[0]->windowTitle().toStdString(), Sample("leggimi.txt").string());
    EXPECT_TRUE(Open<CViewerText>()[0]->Editor()->toPlainText().startsWith(QStringLiteral("Biblioteca")));

    // A file of 32767 bytes is already too large: the text viewer count stays at one and a single
    // message is recorded.
    viewers.ViewFileByExtension(dir.Write("big.txt", std::string(32767, 'x')).string(), "txt");
    EXPECT_EQ(Open<CViewerText>().size(), 1u);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "File troppo grosso per essere visualizzato. Usate un word processor come Write.");

    int x = 0;
    for (QMdiSubWindow* window : area.subWindowList()) {
        window->move(x, 0);
        x += 200;
    }
    Open<CViewerText>()[0]->resize(260, 160);
    // Lets the pending events of the moves and the resize run before the area is grabbed.
    QApplication::processEvents();
    test::SaveShot(area.grab().toImage(), "viewers-jpeg-pcx-text");
}

TEST_F(ViewerWindowsTest, OpenFileOffersItsFiltersAndHandsMessageFilesToTheirWindows) {
    std::vector<std::string> mail;
    std::vector<std::string> forum;
    viewers.SetMessageFileOpeners({[&mail](const std::string& path) { mail.push_back(path); },
                                   [&forum](const std::string& path) { forum.push_back(path); }});
    const std::string letter = dir.Write("lettera.MAI", "x").string();
    const std::string message = dir.Write("00000001.msg", "x").string();
    prompts.ScriptPath(letter);
    viewers.OnCommand(32791);
    prompts.ScriptPath(message);
    viewers.OnCommand(32791);
    EXPECT_EQ(mail, std::vector<std::string>{letter});
    EXPECT_EQ(forum, std::vector<std::string>{message});
    EXPECT_TRUE(Open<QMdiSubWindow>().empty());

    ASSERT_EQ(prompts.OpenDialogs().size(), 2u);
    const FileDialogRequest& request = prompts.OpenDialogs()[0];
    EXPECT_TRUE(request.mustExist);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Tutti i tipi", "*.*"},        {"File di testo", "*.txt"},
        {"Documenti", "*.dp;*.pdf"},    {"Immagini", "*.fif;*.gif;*.tif;*.jpg;*.pcx;*.tga;*.bmp;*.dib"},
        {"Posta elettronica", "*.mai"}, {"Messaggi di forum", "*.msg"},
        {"File Mosaic (HTML)", "*.htm"}};
    ASSERT_EQ(request.filters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(request.filters[i].description, expected[i].first);
        EXPECT_EQ(request.filters[i].patterns, expected[i].second);
    }
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ViewerWindowsTest, BrowserPreferencesAndOpenedFilesGoToTheirHooks) {
    int asked = 0;
    viewers.SetBrowserPreferences([&asked]() -> std::optional<std::string> {
        ++asked;
        return std::string("/usr/bin/browser");
    });
    // The same command that only gave a message without a hook now asks the hook once and stores
    // its answer as the HTML viewer.
    viewers.OnCommand(32811);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(settings.GetViewer("HTML"), "/usr/bin/browser");
    EXPECT_TRUE(prompts.Messages().empty());

    std::vector<std::string> opened;
    viewers.SetFileOpened([&opened](const std::string& path) { opened.push_back(path); });
    const std::string text = dir.File("leggimi.txt").string();
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before it is opened below.
    std::ofstream(text) << "Ciao";
    // The answer must be queued before the command runs, because the command takes its path from
    // the prompts.
    prompts.ScriptPath(text);
    viewers.OnCommand(32791);
    viewers.OpenPath(text);
    EXPECT_EQ(opened, (std::vector<std::string>{text, text}));
    // Opening the same path twice gives two windows and two reports; it is not merged with the
    // window already open.
    EXPECT_EQ(Open<QMdiSubWindow>().size(), 2u);
}

} // namespace
} // namespace vnt

/*
 * Checks the protocol log window and the registration that switches it on. The fixture plays the
 * part of the channel: the registration calls back with an observer to attach, or with null to
 * detach, and the tests feed frames to whatever observer is attached. Frames go into the log at
 * once, but the window's rows follow a little later, so tests wait for the rows before reading
 * cells.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <string>

#include "app/ui/CProtocolLogWindow.h"
#include "app/ui/ProtocolLogRegistration.h"
#include "platform_qt/TestApplication.h"

namespace vnt::testing {
namespace {

// A one-frame command packet as the channel sends it.
OFrame CommandFrame(unsigned handle, const std::string& text) {
    // The text is copied without a closing zero, since size() does not count one, and the length
    // is set to match. Nothing here checks the room in the frame, so callers must keep the text
    // short.
    OFrame frame(handle, 0, 0, OFrame::Command, 1, 4);
    frame.SetLength(static_cast<std::uint32_t>(text.size()));
    std::memcpy(frame.FreeArea(), text.data(), text.size());
    frame.MarkLast();
    return frame;
}

class ProtocolLogWindowTest : public ::testing::Test {
protected:
    // Gives -1 when there is no window, so that a missing window cannot pass for an empty list.
    int Rows() const {
        CProtocolLogWindow* window = registration.Window();
        return window ? window->List()->topLevelItemCount() : -1;
    }
    // The window catches up a moment after the frames; bounded.
    bool RowsBecome(int count) {
        return QTest::qWaitFor([&] { return Rows() == count; }, 5000);
    }
    // Needs an open window and an existing row; tests wait for the row count first.
    QString Cell(int row, int column) const {
        return registration.Window()->List()->topLevelItem(row)->text(column);
    }

    vnt::test::ApplicationUser application;
    QWidget owner;
    QMenu menu;
    FrameObserver* attached = nullptr;
    int attaches = 0;
    // Declared last because its callback writes to attached and attaches, which must be
    // initialised by then. Each call counts, including the one that passes null to detach.
    ProtocolLogRegistration registration{menu, owner, [this](FrameObserver* observer) {
                                             attached = observer;
                                             ++attaches;
                                         }};
};

TEST_F(ProtocolLogWindowTest, IsOffUntilChosenAndLogsOnlyWhileOpen) {
    ASSERT_TRUE(menu.actions().contains(registration.Action()));
    EXPECT_EQ(registration.Action()->text(), QStringLiteral("Registro del &protocollo"));
    EXPECT_EQ(attached, nullptr);
    EXPECT_EQ(registration.Window(), nullptr);

    registration.Action()->trigger();
    ASSERT_NE(registration.Window(), nullptr);
    EXPECT_TRUE(registration.Window()->isVisible());
    ASSERT_EQ(attached, &registration.Log());
    attached->OnFrame(FrameDirection::Sent, CommandFrame(1, "GO MAIN_FORM\n"));
    ASSERT_TRUE(RowsBecome(1));

    registration.Window()->close();
    // Closing the window calls back with null, which is how the channel is told to stop reporting
    // frames.
    EXPECT_EQ(attached, nullptr);
    EXPECT_FALSE(registration.IsLogging());
    // Opened again: the rows are kept and logging resumes, attached once.
    registration.Action()->trigger();
    EXPECT_EQ(attached, &registration.Log());
    registration.Action()->trigger();
    // Three calls: attached on the first opening, detached on closing, attached on reopening.
    // Choosing the action while the window is open adds none.
    EXPECT_EQ(attaches, 3);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(ProtocolLogWindowTest, ARowShowsEachFieldOfItsFrameButNeverAPassword) {
    registration.Open();
    ASSERT_NE(attached, nullptr);
    attached->OnFrame(FrameDirection::Received, CommandFrame(3, "BEGINFORM \"MAIN\""));
    attached->OnFrame(FrameDirection::Sent, CommandFrame(2, "CHANGEPWD \"Qz7segreto\" "));
    ASSERT_TRUE(RowsBecome(2));
    // The expected cells in column order. The last one holds the text's bytes in hexadecimal: 16
    // characters give 16 pairs, starting with 42 for B and ending with 22 for the quote.
    const QStringList first = {QStringLiteral("ricevuto"),
                               QStringLiteral("3"),
                               QStringLiteral("0"),
                               QStringLiteral("ultimo (intestazione)"),
                               QStringLiteral("1 comando"),
                               QStringLiteral("BEGINFORM \"MAIN\""),
                               QStringLiteral("42 45 47 49 4E 46 4F 52 4D 20 22 4D 41 49 4E 22")};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(Cell(0, column), first[column]) << column;
    // Looks for pieces of the password in each column, so a text that hides only part of it fails
    // too.
    for (int column = 0; column < first.size(); ++column)
        for (const char* part : {"Qz7", "z7s", "seg", "reto"})
            EXPECT_FALSE(Cell(1, column).contains(QString::fromLatin1(part)))
                << Cell(1, column).toStdString();
    EXPECT_FALSE(registration.Window()->List()->accessibleName().isEmpty());
    QStringList headers;
    for (int column = 0; column < first.size(); ++column)
        headers << registration.Window()->List()->headerItem()->text(column);
    EXPECT_EQ(headers.join(QLatin1Char(',')),
              QStringLiteral("Direzione,Maniglia,Pacchetto,Frame,Tipo,Testo,Primi byte"));
}

TEST_F(ProtocolLogWindowTest, RowsFollowTheBoundedLogAndSvuotaEmptiesBoth) {
    registration.Open();
    const auto capacity = static_cast<int>(registration.Log().Capacity());
    // The handle is i % 16, so it tells neighbouring frames apart while staying between 0 and 15.
    // Frames 0 to 4 are pushed out, leaving frame 5 at the top.
    for (int i = 0; i < capacity + 5; ++i)
        attached->OnFrame(FrameDirection::Sent, CommandFrame(static_cast<unsigned>(i % 16), "X"));
    ASSERT_TRUE(RowsBecome(capacity));
    // The oldest five went: the first row is the sixth frame's.
    EXPECT_EQ(Cell(0, 1), QString::number(5));
    attached->OnFrame(FrameDirection::Sent, CommandFrame(9, "Y"));
    // The row count stays at capacity when one frame replaces another, so the wait has to watch
    // the first cell: frame 5 goes and 6 moves up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(0, 1) == QString::number(6); }, 5000));
    EXPECT_EQ(Rows(), capacity);

    registration.Window()->ClearButton()->click();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(registration.Log().Entries().empty());
    // Clearing does not detach the observer: the next frame is logged as the first row.
    attached->OnFrame(FrameDirection::Received, CommandFrame(4, "Z"));
    ASSERT_TRUE(RowsBecome(1));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("4"));
}

} // namespace
} // namespace vnt::testing

/*
 * Checks that the protocol log window records the traffic of a connection without giving away the
 * password. The window is opened through its menu item before connecting, so that the log can be
 * read for the whole exchange; its rows are then flattened to text and searched for the request,
 * for answers and for pieces of the password.
 */
#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "ServiceWindowsFixture.h"
#include "app/ui/CProtocolLogWindow.h"
#include "app/ui/ProtocolLogRegistration.h"

namespace vnt::testing {
namespace {

class ProtocolLogEndToEnd : public ServiceWindowsFixture {
protected:
    // Title and text are compared with their mnemonic ampersands, as Qt returns them; a changed
    // label gives null here.
    QAction* LogItem() {
        for (QMenu* menu : Frame().Menus())
            if (menu->title() == QStringLiteral("Fi&nestra"))
                for (QAction* action : menu->actions())
                    if (action->text() == QString::fromLatin1(ProtocolLogRegistration::MenuText))
                        return action;
        return nullptr;
    }
    // Joins the cells of a row with single spaces so that a filter can match across columns;
    // without a window the list is empty.
    QStringList Rows() {
        QStringList rows;
        if (auto* window = Frame().findChild<CProtocolLogWindow*>()) {
            window->Refresh();
            for (int i = 0; i < window->List()->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int column = 0; column < window->List()->columnCount(); ++column)
                    cells << window->List()->topLevelItem(i)->text(column);
                rows << cells.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
};

// Opened before connecting, the log shows the start-up script's request and
// the answer, and no part of the password typed at the connect dialog.
TEST_F(ProtocolLogEndToEnd, TheWindowMenuOpensALogOfTheConnectionWithoutItsPassword) {
    ASSERT_TRUE(started.ok && frameStarted);
    const std::string password = "Qz7segreto";
    std::string reason;
    ASSERT_TRUE(server->Users().AddUser("mario", password, {30, 65535, 2}, reason)) << reason;
    settings.SetUserName("mario");

    QAction* item = LogItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Frame().findChild<CProtocolLogWindow*>(), nullptr);
    item->trigger();
    ASSERT_NE(Frame().findChild<CProtocolLogWindow*>(), nullptr);

    ASSERT_TRUE(Connect(password));
    ASSERT_TRUE(WaitUntil([&] { return RoomView("MAIN_FORM") != nullptr; }));
    const QStringList rows = Rows();
    // The start-up script's request, sent under handle 1 as one frame.
    const QStringList script = rows.filter(QStringLiteral(" comando GO MAIN_FORM"));
    ASSERT_EQ(script.size(), 1) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.front().startsWith(QStringLiteral("inviato 1 0 ultimo (intestazione) 1 comando ")))
        << script.front().toStdString();
    EXPECT_FALSE(rows.filter(QStringLiteral("ricevuto ")).isEmpty());
    // Looks for each run of four characters, so a password logged only in part is caught too: ten
    // characters give seven runs, starting at 0 to 6. Adding to the index instead of subtracting
    // from the size keeps the unsigned arithmetic from wrapping. The script row found above shows
    // that the list searched is not empty.
    for (std::size_t at = 0; at + 4 <= password.size(); ++at)
        EXPECT_TRUE(rows.filter(QString::fromStdString(password.substr(at, 4))).isEmpty())
            << password.substr(at, 4);
}

} // namespace
} // namespace vnt::testing

/*
 * Walks through the mail windows of a running client and saves a picture of each stage: mailbox,
 * opened mail, reply and address book. Each stage needs the one before it, so the first failure
 * ends the walk with a reason. Between steps it pumps the event loop until the expected state
 * appears, because mail and windows arrive through events.
 */
#include "client/MailTour.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMdiArea>
#include <QTimer>

#include <functional>

#include "app/ui/CMainFrame.h"
#include "client/ServiceWindows.h"
#include "client/tour/TourShooter.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

namespace {

constexpr int AnswerLimitMs = 10000;

// Processes events until done holds, giving up with false after 10000 ms. The deadline is looked
// at only after done has failed, so a condition that already holds succeeds at once.
bool Settled(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(AnswerLimitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    // A few more rounds let layout and paint events that follow the awaited change run before a
    // picture is taken.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    return true;
}

// Always returns false, so a caller can set the reason and leave in one statement.
bool Failed(std::string& reason, const char* what) {
    reason = what;
    return false;
}

} // namespace

bool TourMailWindows(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return Failed(reason, "no mail windows in this run");
    MailRegistration& mail = windows->Mail();
    CMailDoc* mailbox = mail.Mailbox();
    auto* view = mailbox ? dynamic_cast<CMailView*>(mailbox->FirstView()) : nullptr;
    if (!view || !Settled([&] { return !mailbox->Entries().empty(); }))
        return Failed(reason, "no mail waiting in the mailbox");
    frame->Core().OnCommand(cmd::Mailbox);
    view->Frame()->move(0, 0);
    // The condition is true from the start, so this only runs the extra event rounds after the
    // move.
    Settled([] { return true; });
    shooter.Save(frame->grab(), "mail-1-mailbox");

    view->List()->SetCurSel(0);
    view->OpenSelected();
    // The count is of all message windows, so the tour expects none to be open beforehand; the
    // reply then makes it two.
    if (!Settled([&] { return mail.MessageViews().size() == 1; }))
        return Failed(reason, "the mail did not open");
    CMailMessageView* read = mail.MessageViews().front();
    read->Frame()->move(40, 40);
    shooter.Save(frame->grab(), "mail-2-read");

    read->OnReply();
    if (!Settled([&] { return mail.MessageViews().size() == 2; }))
        return Failed(reason, "the reply window did not open");
    mail.MessageViews().back()->Frame()->move(80, 80);
    shooter.Save(frame->grab(), "mail-3-reply");
    for (CMailMessageView* message : mail.MessageViews())
        message->Frame()->close();

    // The address book is modal and holds up OnCommand until it closes, so a timer started
    // beforehand looks for it every 20 ms from within the dialog's own event loop.
    bool seen = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up do nothing, and seen keeps later ticks from taking a
        // second picture.
        if (!dialog || seen)
            return;
        seen = true;
        shooter.Save(dialog->grab(), "mail-4-address-book");
        // Rejecting the dialog ends its modal loop and lets the OnCommand call below return.
        dialog->reject();
    });
    look.start();
    frame->Core().OnCommand(cmd::AddressBook);
    // Still false when the command returned without a modal dialog having been caught by the
    // timer.
    if (!seen)
        return Failed(reason, "the address book did not open");
    return true;
}

} // namespace vnt

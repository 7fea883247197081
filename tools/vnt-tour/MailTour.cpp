/*
 * Walks the client through its mail: mailbox, first mail, reply to it, address book, with a
 * picture of each. The number of open message views tells the steps apart, one after opening and
 * two after replying. Message windows are moved apart by 40 pixels so that the ones behind still
 * show.
 */
#include "MailTour.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMdiArea>
#include <QTimer>

#include <functional>

#include "TourShooter.h"
#include "TourWait.h"
#include "app/ui/CMainFrame.h"
#include "client/ServiceWindows.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

bool TourMailWindows(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return TourFailed(reason, "no mail windows in this run");
    MailRegistration& mail = windows->Mail();
    CMailDoc* mailbox = mail.Mailbox();
    auto* view = mailbox ? dynamic_cast<CMailView*>(mailbox->FirstView()) : nullptr;
    // A missing mailbox also leaves view null, and the test stops there, so the lambda does not
    // run with a null mailbox.
    if (!view || !TourWaitFor([&] { return !mailbox->Entries().empty(); }))
        return TourFailed(reason, "no mail waiting in the mailbox");
    frame->Core().OnCommand(cmd::Mailbox);
    view->Frame()->move(0, 0);
    // The condition holds at once, which leaves just the rounds of event handling that TourWaitFor
    // ends with; they draw the moved window.
    TourWaitFor([] { return true; });
    shooter.Save(frame->grab(), "mail-1-mailbox");

    view->List()->SetCurSel(0);
    view->OpenSelected();
    // The exact count presupposes that no message window is open when the tour starts.
    if (!TourWaitFor([&] { return mail.MessageViews().size() == 1; }))
        return TourFailed(reason, "the mail did not open");
    CMailMessageView* read = mail.MessageViews().front();
    read->Frame()->move(40, 40);
    shooter.Save(frame->grab(), "mail-2-read");

    read->OnReply();
    if (!TourWaitFor([&] { return mail.MessageViews().size() == 2; }))
        return TourFailed(reason, "the reply window did not open");
    // The last view in the list is taken as the reply.
    mail.MessageViews().back()->Frame()->move(80, 80);
    shooter.Save(frame->grab(), "mail-3-reply");
    for (CMailMessageView* message : mail.MessageViews())
        message->Frame()->close();

    bool seen = false;
    TourShootModal(*frame, cmd::AddressBook, shooter, "mail-4-address-book", seen);
    if (!seen)
        return TourFailed(reason, "the address book did not open");
    return true;
}

} // namespace vnt

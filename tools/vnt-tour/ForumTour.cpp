#include "ForumTour.h"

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
#include "forms/run/ScriptExecutor.h"
#include "forum/ui/CForumItemsPage.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumMsg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumDialogs.h"
#include "forum/ui/ForumRegistration.h"
#include "net/OCommunicationChannel.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {

namespace {

// Answers the modal dialogs that come up while it lives: accepts the
// participation conditions, shoots the message dialog and closes it.
class DialogAnswers {
public:
    // The timer belongs to the object, so the lambda's use of this ends with it. It fires from
    // whichever event loop is running, a modal dialog's included.
    DialogAnswers(TourShooter& shooter) : m_shooter(shooter) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }
    bool messageShown = false;

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* conditions = qobject_cast<CForumParticipationDlg*>(modal)) {
            conditions->accept();
        } else if (auto* message = qobject_cast<CForumMessageDlg*>(modal); message && !messageShown) {
            // Set before the picture, so that one message dialog at most is shot and rejected;
            // conditions dialogs are accepted each time.
            messageShown = true;
            for (int round = 0; round < 5; ++round)
                QApplication::processEvents();
            m_shooter.Save(message->grab(), "forum-3-message");
            message->reject();
        }
    }

    TourShooter& m_shooter;
    QTimer m_timer;
};

} // namespace

bool TourForumWindow(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return TourFailed(reason, "no service windows in this run");
    auto idle = [&run] { return run.Channel() && !run.Channel()->AnyAwaitingAnswer(); };
    auto view = [windows]() -> CForumView* {
        CDocument* forum = windows->Forums().Template().FirstDocument();
        return forum ? dynamic_cast<CForumView*>(forum->FirstView()) : nullptr;
    };

    DialogAnswers answers(shooter);
    windows->Executor().ExecuteCommands("GO VACANZE");
    if (!TourWaitFor([&] { return view() && view()->MessagesPage() && idle(); }))
        return TourFailed(reason, "the forum \"VACANZE\" did not open");
    CForumView& forum = *view();
    // After an earlier visit "Nuovi" may list nothing: the tour shows them all.
    forum.GeneralPage()->SelectFilter(DateFilter::All);
    if (!TourWaitFor([&] { return forum.MessagesPage()->List()->GetCount() > 0 && idle(); }))
        return TourFailed(reason, "the forum \"VACANZE\" listed no messages");
    forum.Frame()->showNormal();
    forum.Frame()->resize(620, 460);
    frame->MdiArea()->setActiveSubWindow(forum.Frame());
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "forum-1-general");

    CForumMsg& messages = *forum.MessagesPage();
    forum.SelectTab(3);
    messages.OnDoubleClick(0);
    if (!TourWaitFor([&] { return messages.List()->GetCount() > 2 && idle(); }))
        return TourFailed(reason, "the thread's replies did not come");
    shooter.Save(frame->grab(), "forum-2-thread");

    messages.List()->SetCurSel(1);
    messages.ReadSelected();
    if (!TourWaitFor([&] { return answers.messageShown && idle(); }))
        return TourFailed(reason, "the message did not open in its dialog");
    // "Scarica tutti": the area into FORUMMSG.STG, for the offline reader.
    messages.DownloadAll();
    if (!TourWaitFor(idle))
        return TourFailed(reason, "the area's download did not end");

    forum.SelectTab(1);
    TourWaitFor(idle);
    shooter.Save(frame->grab(), "forum-4-files");
    return true;
}

} // namespace vnt

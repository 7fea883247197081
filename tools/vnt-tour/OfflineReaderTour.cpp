/*
 * Opens the offline reader through its menu action, narrows it to one forum and area, then
 * pictures the main frame and the message dialog. Each step builds on the last: the area is looked
 * up after the forum is chosen, the reply is sought after both, and the message read is the one
 * selected there. A failing step stores its reason and ends the walk at once, so later steps can
 * rely on earlier ones.
 */
#include "OfflineReaderTour.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>

#include "TourShooter.h"
#include "TourWait.h"
#include "app/ui/CMainFrame.h"
#include "client/ServiceWindows.h"
#include "forum/store/ui/COfflineReader.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "platform/BitmapIds.h"
#include "platform/CommandIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {

namespace {

// What the forum visit downloaded; an earlier run's file may list more.
constexpr const char* DownloadedForum = "Viaggi e vacanze";
constexpr const char* DownloadedArea = "Italia";

// findText matches the whole text, case included; when the name is absent the list keeps its
// current selection.
bool Choose(QComboBox& list, const char* name) {
    const int index = list.findText(QString::fromLatin1(name));
    if (index < 0)
        return false;
    list.setCurrentIndex(index);
    return true;
}

// The first reply listed: a message the dialog shows.
int FirstReply(const COutlineListBox& list) {
    // Both tests must hold: if items 0 and 1 carry the message picture at levels 1 and 2, the
    // result is 1.
    for (int index = 0; index < list.GetCount(); ++index)
        if (list.GetItem(index)->Level() > 1 && list.GetItem(index)->Picture() == bitmaps::Message)
            return index;
    return -1;
}

} // namespace

bool TourOfflineReader(ClientRun& run, TourShooter& shooter, std::string& reason) {
    auto* windows = dynamic_cast<ServiceWindows*>(run.Windows());
    CMainFrame* frame = run.Frame();
    if (!windows || !frame)
        return TourFailed(reason, "no service windows in this run");
    OfflineReaderRegistration& readers = windows->OfflineReader();
    frame->Core().UpdateIdle();
    QAction* read = frame->Action(cmd::ReadDownloadedMessages);
    if (!read || !read->isEnabled())
        return TourFailed(reason, "\"L&eggi messaggi scaricati...\" is not enabled offline");
    read->trigger();
    // Looked up straight after trigger() with no wait, so the command has to open the document
    // before it returns.
    CDocument* document = readers.Template().FirstDocument();
    auto* reader = document ? dynamic_cast<COfflineReader*>(document->FirstView()) : nullptr;
    if (!reader)
        return TourFailed(reason, "the offline reader did not open");
    if (!Choose(*reader->ForumList(), DownloadedForum) || !Choose(*reader->AreaList(), DownloadedArea))
        return TourFailed(reason, "the offline reader does not list the downloaded area");
    const int reply = FirstReply(*reader->MessageList());
    if (reply < 0)
        return TourFailed(reason, "the offline reader lists no thread with a reply");
    reader->MessageList()->SetCurSel(reply);
    reader->Frame()->resize(520, 440);
    reader->Frame()->move(40, 20);
    frame->MdiArea()->setActiveSubWindow(reader->Frame());
    frame->Core().UpdateIdle();
    // The condition holds at once, so this only runs the event rounds that let the new size and
    // selection be drawn.
    TourWaitFor([] { return true; });
    shooter.Save(frame->grab(), "offline-1-reader");

    // Must start false, since TourShootModal ignores dialogs once the flag is set.
    bool shown = false;
    TourShootModal([reader] { reader->ReadSelected(); }, shooter, "offline-2-message", shown);
    if (!shown)
        return TourFailed(reason, "the stored message did not open in the forum message dialog");
    reader->Frame()->close();
    // Asks the registration, not the view, which may no longer exist after the close.
    return TourWaitFor([&readers] { return !readers.IsOpen(); }) ||
           TourFailed(reason, "the offline reader did not close");
}

} // namespace vnt

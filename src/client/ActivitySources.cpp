/*
 * Builds the activity sources for the mail outbox and the download list, giving each a set of
 * hooks that act on the running client. The hooks look up documents, views and the download
 * manager when they are called, so they follow windows that open or close later. The frame and
 * both registrations are captured by reference and must outlive the returned sources; the
 * connected test is copied into the hooks that need it.
 */
#include "client/ActivitySources.h"

#include "app/DownloadListActivity.h"
#include "app/MailOutboxActivity.h"
#include "app/MainFrameCore.h"
#include "download/CDloadDoc.h"
#include "download/ui/CDloadView.h"
#include "download/ui/DownloadRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/MailboxTypes.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"

namespace vnt {

namespace {

constexpr const char* NotConnected = "Non sei collegato al servizio";

// The manager is reached through the download document's first view. The result is null when there
// is no document, when that view is of another type or when it has no manager, so callers must
// test it.
DloadManager* ManagerOf(DownloadRegistration& downloads) {
    CDloadDoc* list = downloads.Document();
    auto* view = list ? dynamic_cast<CDloadView*>(list->FirstView()) : nullptr;
    return view ? view->Manager() : nullptr;
}

} // namespace

std::vector<std::unique_ptr<ActivitySource>>
ClientActivitySources(const Directories& directories, MainFrameCore& frame, MailRegistration& mail,
                      DownloadRegistration& downloads, std::function<bool()> connected) {
    std::vector<std::unique_ptr<ActivitySource>> sources;
    // The send hook asks for the connection at the moment of use and refuses with a message when
    // offline; otherwise it issues the frame's own send command. The outcome reports that the
    // command was issued, not how the sending went.
    sources.push_back(std::make_unique<MailOutboxActivity>(
        directories, MailOutboxActivity::Hooks{[&frame, connected] {
                                                   if (!connected())
                                                       return ActivityOutcome{false, NotConnected};
                                                   frame.OnCommand(cmd::SendOutboxes);
                                                   return ActivityOutcome{};
                                               },
                                               {},
                                               [&mail] {
                                                   // Without a mailbox document there are no views to
                                                   // tell, and the change notice is dropped.
                                                   if (CMailDoc* mailbox = mail.Mailbox())
                                                       mailbox->UpdateAllViews(nullptr,
                                                                               mailhint::OutboxChanged);
                                               }}));
    sources.push_back(std::make_unique<DownloadListActivity>(
        directories, DownloadListActivity::Hooks{
                         [&downloads, connected] {
                             if (!connected())
                                 return ActivityOutcome{false, NotConnected};
                             CDloadDoc* list = downloads.Document();
                             // A list the user has put on hold is not restarted from here: the
                             // outcome carries the reason instead. With no document at all the
                             // test is passed over and Restart is still called.
                             if (list && list->IsHeldByUser())
                                 return ActivityOutcome{
                                     false, "Trasferimenti sospesi: riprendili dal gestore trasferimenti"};
                             downloads.Restart();
                             return ActivityOutcome{};
                         },
                         [&downloads] {
                             DloadManager* manager = ManagerOf(downloads);
                             // No manager counts as nothing downloading.
                             return manager && manager->IsDownloading();
                         },
                         [&downloads, &frame](std::uint32_t id, std::int32_t origin) {
                             // Through the manager, which keeps its own lines and stops a running download
                             // first.
                             DloadManager* manager = ManagerOf(downloads);
                             if (!manager)
                                 return false;
                             const auto& lines = manager->Lines();
                             // The id alone does not settle the match: the origin must agree too.
                             // DeleteLines takes positions rather than ids, hence the loop by
                             // index.
                             for (std::size_t index = 0; index < lines.size(); ++index)
                                 if (lines[index].id == id && lines[index].origin == origin) {
                                     manager->DeleteLines({static_cast<int>(index)}, frame.Handle());
                                     // Returning at once matters, since lines refers to the
                                     // manager's own list, which the deletion may have changed.
                                     return true;
                                 }
                             return false;
                         }}));
    return sources;
}

} // namespace vnt

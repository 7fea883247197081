/*
 * Wires three activity sources to the mail, forum and download registrations through small
 * lambdas. The hooks that start work ask `connected` first and answer offline with a refusal and
 * its reason, before touching any document. The mailbox and the download manager are looked up
 * anew on each call, so a hook copes with either being absent. The lambdas hold the registrations
 * and the frame by reference, so these must outlive the returned sources, while `connected` is
 * copied into each hook that uses it.
 */
#include "client/ActivitySources.h"

#include "app/DownloadListActivity.h"
#include "app/ForumOutboxActivity.h"
#include "app/MailOutboxActivity.h"
#include "app/MainFrameCore.h"
#include "download/CDloadDoc.h"
#include "download/ui/CDloadView.h"
#include "download/ui/DownloadRegistration.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/MailboxTypes.h"
#include "mail/ui/MailRegistration.h"

namespace vnt {

namespace {

constexpr const char* NotConnected = "Non sei collegato al servizio";

// Walks from the download document to its first view and on to that view's manager. Null when
// there is no document, no view, or the first view is not a CDloadView, so callers must test the
// result.
DloadManager* ManagerOf(DownloadRegistration& downloads) {
    CDloadDoc* list = downloads.Document();
    auto* view = list ? dynamic_cast<CDloadView*>(list->FirstView()) : nullptr;
    return view ? view->Manager() : nullptr;
}

} // namespace

std::vector<std::unique_ptr<ActivitySource>>
ClientActivitySources(const Directories& directories, MainFrameCore& frame, MailRegistration& mail,
                      ForumRegistration& forums, DownloadRegistration& downloads,
                      std::function<bool()> connected) {
    std::vector<std::unique_ptr<ActivitySource>> sources;
    // Shared by the mail and forum sources: both announce a changed outbox through the mailbox
    // document's views. The null sender means no view is singled out as the origin of the change.
    // Without a mailbox it does nothing.
    const auto outboxChanged = [&mail] {
        if (CMailDoc* mailbox = mail.Mailbox())
            mailbox->UpdateAllViews(nullptr, mailhint::OutboxChanged);
    };
    sources.push_back(std::make_unique<MailOutboxActivity>(
        directories, MailOutboxActivity::Hooks{[&mail, connected] {
                                                   if (!connected())
                                                       return ActivityOutcome{false, NotConnected};
                                                   // While one is on its way a second is refused.
                                                   if (CMailDoc* mailbox = mail.Mailbox())
                                                       mailbox->SendNextOutboxMail(false);
                                                   return ActivityOutcome{};
                                               },
                                               // A send cut by a disconnection is not on its way.
                                               [&mail, connected] {
                                                   CMailDoc* mailbox = mail.Mailbox();
                                                   return connected() && mailbox && mailbox->SendingMail();
                                               },
                                               outboxChanged}));
    sources.push_back(std::make_unique<ForumOutboxActivity>(
        forums.Outbox(),
        ForumOutboxActivity::Hooks{[&forums, &mail, connected] {
                                       if (!connected())
                                           return ActivityOutcome{false, NotConnected};
                                       // The views are notified after the send call, so that they
                                       // redraw from the state it leaves behind.
                                       forums.OutboxSender().SendFirstOutboxMessage();
                                       if (CMailDoc* mailbox = mail.Mailbox())
                                           mailbox->UpdateAllViews(nullptr, mailhint::OutboxChanged);
                                       return ActivityOutcome{};
                                   },
                                   [&forums, connected] {
                                       // Offline this gives an empty optional, so a message whose
                                       // send was cut by a disconnection does not count as in
                                       // flight.
                                       return connected() ? forums.OutboxSender().InFlight()
                                                          : std::optional<std::filesystem::path>();
                                   },
                                   outboxChanged}));
    sources.push_back(std::make_unique<DownloadListActivity>(
        directories, DownloadListActivity::Hooks{
                         [&downloads, connected] {
                             if (!connected())
                                 return ActivityOutcome{false, NotConnected};
                             CDloadDoc* list = downloads.Document();
                             // A hold set by the user wins over a restart from here: the request
                             // is refused with a text saying where to resume. With no document
                             // there is no hold to respect, and the restart goes ahead.
                             if (list && list->IsHeldByUser())
                                 return ActivityOutcome{
                                     false, "Trasferimenti sospesi: riprendili dal gestore trasferimenti"};
                             downloads.Restart();
                             return ActivityOutcome{};
                         },
                         [&downloads] {
                             // Unlike the two outbox hooks, this one relies on the manager alone
                             // and does not consult `connected`.
                             DloadManager* manager = ManagerOf(downloads);
                             return manager && manager->IsDownloading();
                         },
                         [&downloads, &frame](std::uint32_t id, std::int32_t origin) {
                             // Through the manager, which keeps its own lines and stops a running download
                             // first.
                             DloadManager* manager = ManagerOf(downloads);
                             if (!manager)
                                 return false;
                             const auto& lines = manager->Lines();
                             // A line matches only on id and origin together. With lines (7, 1)
                             // and (7, 2), a request for id 7, origin 2 passes over index 0 and
                             // deletes index 1. The return straight after the deletion matters,
                             // because `lines` refers to the manager's own list and the index
                             // means nothing once that changes.
                             for (std::size_t index = 0; index < lines.size(); ++index)
                                 if (lines[index].id == id && lines[index].origin == origin) {
                                     manager->DeleteLines({static_cast<int>(index)}, frame.Handle());
                                     return true;
                                 }
                             return false;
                         }}));
    return sources;
}

} // namespace vnt

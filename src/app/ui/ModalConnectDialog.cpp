/*
 * Wraps the connect dialog in a callable that runs it modally and reports whether the user was
 * certified.
 */
#include "app/ui/ModalConnectDialog.h"

#include "net/NetContext.h"
#include "net/ui/CConnectDialog.h"

namespace vnt {

ShellChannelUi::ConnectDialog ModalConnectDialog(NetContext& net, std::function<QWidget*()> parent) {
    // The net context is held by reference and must outlive the callable; the parent is asked for
    // again at each call.
    return [&net, parent = std::move(parent)](OCommunicationChannel& channel) {
        CConnectDialog dialog(channel, net, parent ? parent() : nullptr);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (!dialog.Attempt().Finished())
            dialog.Attempt().Cancel();
        return accepted && dialog.Attempt().GetOutcome() == ConnectAttempt::Outcome::Certified;
    };
}

} // namespace vnt

#pragma once

#include <functional>

#include "app/ShellChannelUi.h"

class QWidget;

namespace vnt {

struct NetContext;

// The channel's connect dialog as the application runs it: CConnectDialog,
// modal over the window parent() gives (the main frame once there is one).
// True once the user is certified. A dialog closed from its title bar in the
// middle of an attempt cancels the attempt, so no socket keeps reporting to
// a window that is gone.
ShellChannelUi::ConnectDialog ModalConnectDialog(NetContext& net, std::function<QWidget*()> parent);

} // namespace vnt

#pragma once

#include "core/CommandDispatcher.h"
#include "core/DownloadLibrary.h"

namespace vntd {

// The download manager's commands:
//   DOWNLOAD id [name length] -> the library file as a file packet. A resume
//                                request is answered with the whole file,
//                                which the client stores in place of its
//                                partial one.
//   DLOADMAIL id, DLOADMSG id -> a notice: this server keeps no mail or
//                                forum messages to fetch
//   GETITEMINFO id            -> the file's facts in a message box
//   KILLSRVREQ handle         -> a notice; the session ends the running
//                                answer under that handle short, so the
//                                client's request completes without the file
void RegisterDownloadCommands(CommandDispatcher& dispatcher, DownloadLibrary& library);

} // namespace vntd

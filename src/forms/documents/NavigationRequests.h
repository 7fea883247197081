#pragma once

#include <cstdint>
#include <string_view>

#include "forms/script/ServerRequest.h"

namespace vnt {

class CommandSender;

// The requests with which the primary services, the navigator, the
// favourites and the go-to dialog ask the server for a service. Every one is
// refused while one of the same name code runs, and waits for an answer (a
// script).
namespace navigation {

// Double click on a primary service: "GO <label>".
ServerRequest PrimaryServiceRequest(std::string_view label);
// Double click on an announcement: "GETITEM <number>".
ServerRequest AnnouncementRequest(std::uint32_t number);
// A navigator folder whose children are not here yet: "EXPLRETRIEVE <number>".
ServerRequest ExplorerRetrieveRequest(std::uint32_t number);
// A navigator node that is not a folder: "GO <number>".
ServerRequest ExplorerGoRequest(std::uint32_t number);
// "Vai a..." of the favourites: "goto <service name>".
ServerRequest FavouriteRequest(std::string_view serviceName);
// The go-to dialog: "GO <typed name>".
ServerRequest GoToRequest(std::string_view serviceName);

} // namespace navigation
} // namespace vnt

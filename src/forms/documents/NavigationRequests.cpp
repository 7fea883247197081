/*
 * Builds the navigation requests as plain values: each function chooses a name code and a command
 * text, and Make marks the request as waiting for an answer. Sending is left to the caller.
 */
#include "forms/documents/NavigationRequests.h"

#include <string>

namespace vnt::navigation {

namespace {

ServerRequest Make(const RequestName& name, std::string command) {
    ServerRequest request;
    request.name = name;
    request.command = std::move(command);
    request.waitsForAnswer = true;
    return request;
}

} // namespace

ServerRequest PrimaryServiceRequest(std::string_view label) {
    return Make(request::GoPrimary, "GO " + std::string(label));
}

ServerRequest AnnouncementRequest(std::uint32_t number) {
    return Make(request::GetItem, "GETITEM " + std::to_string(number));
}

ServerRequest ExplorerRetrieveRequest(std::uint32_t number) {
    return Make(request::ExplorerRetrieve, "EXPLRETRIEVE " + std::to_string(number));
}

// The text alone does not identify a request: number 12 here and a typed "12" in GoToRequest both
// give "GO 12", under different name codes.
ServerRequest ExplorerGoRequest(std::uint32_t number) {
    return Make(request::GoFavourite, "GO " + std::to_string(number));
}

ServerRequest FavouriteRequest(std::string_view serviceName) {
    return Make(request::GoTo, "goto " + std::string(serviceName));
}

ServerRequest GoToRequest(std::string_view serviceName) {
    return Make(request::GoNavigator, "GO " + std::string(serviceName));
}

} // namespace vnt::navigation

#pragma once

#include <cstdint>

namespace vnt {

class CurrentTarget;
class OCommandParser;
class RoomHost;
class TargetDocuments;

// Codes 8000-8999: replaces the current target. 8005 selects the primary
// services document (the one the kind-5 actions fill), falling back to the
// main form's room when the build has none; 8007 selects a container, which
// this client does not have, so its target is none. Other codes do nothing.
void SelectTarget(std::uint16_t code, const OCommandParser& parser, CurrentTarget& target, RoomHost* rooms,
                  TargetDocuments& documents);

} // namespace vnt

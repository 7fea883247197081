#pragma once

#include <cstdint>
#include <string>

#include "platform/WindowMessages.h"

// The vocabulary of the remote-access layer: its error codes, the connection
// states a dial walks through, the phonebook entry and the dial parameters.
// The numbers are those the dial dialog and the preferences test against.
namespace vnt::ras {

using ConnectionHandle = std::uint32_t;
inline constexpr ConnectionHandle NoConnection = 0;

// The notifier's message to the dial dialog: wParam the state, lParam the error.
inline constexpr std::uint32_t DialEvent = msg::WM_USER + 1000;

namespace error {
inline constexpr int Success = 0;
inline constexpr int InvalidHandle = 6;
inline constexpr int AlreadyExists = 183;
inline constexpr int PortAlreadyOpen = 602;
inline constexpr int BufferTooSmall = 603;
inline constexpr int CannotFindEntry = 623;
inline constexpr int CannotLoadPhonebook = 622;
inline constexpr int PortNotAvailable = 633;
inline constexpr int Disconnected = 629;
inline constexpr int UserDisconnection = 631;
inline constexpr int HardwareFailure = 630;
inline constexpr int DeviceNotFound = 606;
inline constexpr int LineBusy = 676;
inline constexpr int NoAnswer = 678;
inline constexpr int NoCarrier = 679;
inline constexpr int NoDialTone = 680;
inline constexpr int AuthenticationFailure = 691;
inline constexpr int PppNoResponse = 718;
inline constexpr int CannotStartDialler = 720;
} // namespace error

// Connection states, in the order a call goes through them.
namespace state {
inline constexpr unsigned OpenPort = 0;
inline constexpr unsigned PortOpened = 1;
inline constexpr unsigned ConnectDevice = 2;
inline constexpr unsigned DeviceConnected = 3;
inline constexpr unsigned AllDevicesConnected = 4;
inline constexpr unsigned Authenticate = 5;
inline constexpr unsigned AuthNotify = 6;
inline constexpr unsigned AuthProject = 10;
inline constexpr unsigned AuthLinkSpeed = 11;
inline constexpr unsigned AuthAck = 12;
inline constexpr unsigned Authenticated = 14;
inline constexpr unsigned ConnectedBit = 0x2000;
inline constexpr unsigned Connected = 0x2000;
inline constexpr unsigned Disconnected = 0x2001;
} // namespace state

namespace option {
inline constexpr std::uint32_t SoftwareCompression = 0x00000200;
inline constexpr std::uint32_t ModemLights = 0x00000100;
inline constexpr std::uint32_t RemoteDefaultGateway = 0x00000010;
inline constexpr std::uint32_t IpHeaderCompression = 0x00000008;
} // namespace option

inline constexpr std::uint32_t NetProtocolIp = 0x00000004;
inline constexpr std::uint32_t FramingPpp = 0x00000001;
inline constexpr const char* DeviceTypeModem = "modem";

// A phonebook entry: how to reach the service and with which device.
struct RasEntry {
    std::uint32_t options = 0;
    std::string countryId;
    std::string countryCode;
    std::string areaCode;
    std::string localPhoneNumber;
    std::uint32_t netProtocols = 0;
    std::uint32_t framingProtocol = 0;
    std::string script;
    std::string deviceType;
    std::string deviceName;
    bool operator==(const RasEntry&) const = default;
};

// One dialling device of the machine.
struct RasDevInfo {
    std::string deviceType;
    std::string deviceName;
    bool operator==(const RasDevInfo&) const = default;
};

// What one call is placed with. The password never leaves the layer except
// toward the line itself.
struct RasDialParams {
    std::string entryName;
    std::string phoneNumber;
    std::string callbackNumber;
    std::string userName;
    std::string password;
    std::string domain;
};

// Where the layer reports the states of a call: posted as DialEvent.
struct RasNotifier {
    std::uint32_t window = 0;
    std::uint32_t message = DialEvent;
};

} // namespace vnt::ras

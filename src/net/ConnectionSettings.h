#pragma once

#include <string>
#include <string_view>

#include "wire/CertificationFrame.h"

namespace vnt {

// What the communication layer reads of the configuration: addresses, ports,
// time-outs in seconds, and the sign-in. Read each time, so a change of the
// preferences applies to the next use.
class ConnectionSettings {
public:
    virtual ~ConnectionSettings() = default;
    virtual std::string ServerAddress() const = 0;
    virtual int AddressPort() const = 0;
    virtual int CertificationPort() const = 0;
    virtual int ConnectTime() const = 0;
    virtual int FrameTimeout() const = 0;
    virtual int RequestTimeout() const = 0;
    virtual bool UseRemoteAccess() const = 0;
    virtual bool Sound() const = 0;
    // Whether outboxes or pending downloads are taken up after certification.
    virtual bool ResumesWorkAfterCertification() const = 0;
    virtual SignIn CurrentSignIn() const = 0;
};

// What the communication layer asks the application to remember.
class ConnectionMemory {
public:
    virtual ~ConnectionMemory() = default;
    // The name and password typed in the connect dialog, before they are used.
    virtual void SignInEntered(std::string_view userName, std::string_view password) = 0;
    // The first registration was certified: the next start signs in normally.
    virtual void FirstRegistrationCertified() = 0;
    // A connection was certified with the sign-in entered.
    virtual void SignInConfirmed() = 0;
    // A received file was started under that name in the download folder, or
    // has ended; what was started and never ended can be resumed.
    virtual void ReceivedFileStarted(std::string_view storedName) = 0;
    virtual void ReceivedFileEnded() = 0;
};

} // namespace vnt

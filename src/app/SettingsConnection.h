#pragma once

#include "net/ConnectionSettings.h"

namespace vnt {

class OSettings;

// The configuration store as the communication layer sees it: what it reads
// and what it asks to remember, kept in the settings file key by key.
class SettingsConnection final : public ConnectionSettings, public ConnectionMemory {
public:
    explicit SettingsConnection(OSettings& settings) : m_settings(settings) {}

    std::string ServerAddress() const override;
    int AddressPort() const override;
    int CertificationPort() const override;
    int ConnectTime() const override;
    int FrameTimeout() const override;
    int RequestTimeout() const override;
    bool UseRemoteAccess() const override;
    bool Sound() const override;
    bool ResumesWorkAfterCertification() const override;
    SignIn CurrentSignIn() const override;

    void SignInEntered(std::string_view userName, std::string_view password) override;
    void FirstRegistrationCertified() override;
    void SignInConfirmed() override;
    void ReceivedFileStarted(std::string_view storedName) override;
    void ReceivedFileEnded() override;

private:
    OSettings& m_settings;
};

} // namespace vnt

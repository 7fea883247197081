#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ProfileFile.h"

namespace vnt {

class SecretStore;

// The configuration store: the user's identity, the certification state, the
// communication time-outs, the server address and the preferences, read from
// the settings file once at start-up and written key by key as they change.
// Created in main (or by a test) and passed to what needs it.
class OSettings {
public:
    static constexpr const char* ClientVersion = "2.10a";
    static constexpr int PersonalDataCount = 18;
    // The 18 personal-data keys of section User, in the store's order.
    static const std::array<const char*, PersonalDataCount>& PersonalDataKeys();

    // secrets may be null: then only the scrambled form in the file is used.
    OSettings(ProfileFile settingsFile, SecretStore* secrets);
    ~OSettings();

    void Load();
    void SaveUser();
    void StorePassword(const std::string& password);

    // The settings file, for the few keys that are read and written directly.
    ProfileFile& Profile() { return m_profile; }

    const std::string& GetUserName() const { return m_userName; }
    const std::string& GetPassword() const { return m_password; }
    void SetUserName(std::string name) { m_userName = std::move(name); }
    void SetPassword(std::string password) { m_password = std::move(password); }

    bool SavePassword() const { return m_savePassword != 0; }
    void SetSavePassword(bool on) { m_savePassword = on ? 1 : 0; }
    const std::string& MessageFont() const { return m_messageFont; }
    void SetMessageFont(std::string font) { m_messageFont = std::move(font); }

    int Urgent() const { return m_urgent; }
    int Normal() const { return m_normal; }
    int Advertising() const { return m_advertising; }
    int Attach() const { return m_attach; }
    bool SendOutboxAtStart() const { return m_sendOutboxAtStart != 0; }
    bool DownloadMailAtStart() const { return m_downloadMailAtStart != 0; }
    bool RetrieveMailOnConnect() const { return m_retrieveMailOnConnect != 0; }
    void SetRetrieveMailOnConnect(bool on) { m_retrieveMailOnConnect = on ? 1 : 0; }

    bool FirstStart() const { return m_firstStart != 0; }
    void SetFirstStart(bool on) { m_firstStart = on ? 1 : 0; }
    bool AlreadyCertified() const { return m_alreadyCertified != 0; }
    void SetAlreadyCertified(bool on) { m_alreadyCertified = on ? 1 : 0; }
    // First start and never certified.
    bool FirstRegistration() const { return FirstStart() && !AlreadyCertified(); }

    const std::string& PersonalData(int index) const { return m_personalData.at(index); }
    void SetPersonalData(int index, std::string value) { m_personalData.at(index) = std::move(value); }
    const std::string& ExtraRegistrationText() const { return m_extraRegistrationText; }
    void SetExtraRegistrationText(std::string text);

    int FrameTimeout() const { return m_frameTimeout; }
    int RequestTimeout() const { return m_requestTimeout; }
    const std::string& ServerAddress() const { return m_serverAddress; }
    // Ports of the address and certification servers (System/AddressPort, System/CertificationPort).
    int AddressPort() const { return m_addressPort; }
    int CertificationPort() const { return m_certificationPort; }
    // Preferences/ConnectTime, read directly from the file each time.
    int ConnectTime();

    bool Sound() const { return m_sound != 0; }
    void SetSound(bool on) { m_sound = on ? 1 : 0; }
    bool UseRemoteAccess() const { return m_useRemoteAccess != 0; }
    bool DownloadRestart() const { return m_downloadRestart != 0; }
    void SetDownloadRestart(bool on) { m_downloadRestart = on ? 1 : 0; }

    // Viewers/<key> ("PCX", "BMP", "Gif", ...): the program, "X" when unset,
    // empty for the client's own viewer ("Internal" in any letter case).
    std::string GetViewer(const char* formatKey);

private:
    ProfileFile m_profile;
    SecretStore* m_secrets;

    std::string m_userName;
    std::string m_password;
    int m_savePassword = 0;
    std::string m_messageFont;
    int m_urgent = 1, m_normal = 2, m_advertising = 3, m_attach = 2;
    int m_sendOutboxAtStart = 1;
    int m_downloadMailAtStart = 0;
    int m_retrieveMailOnConnect = 1;
    int m_firstStart = 1;
    std::array<std::string, PersonalDataCount> m_personalData;
    std::string m_extraRegistrationText;
    int m_frameTimeout = 30;
    int m_requestTimeout = 50;
    std::string m_serverAddress;
    int m_addressPort = 778;
    int m_certificationPort = 789;
    int m_sound = 1;
    int m_useRemoteAccess = 1;
    int m_downloadRestart = 1;
    int m_alreadyCertified = 0;
};

} // namespace vnt

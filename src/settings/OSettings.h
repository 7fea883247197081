#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "settings/PasswordScrambler.h"
#include "settings/PreferenceValues.h"
#include "settings/SavedPassword.h"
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
    static constexpr const char* DefaultServerAddress = "127.0.0.1";
    static constexpr int DefaultAddressPort = 778;
    static constexpr int DefaultCertificationPort = 789;
    static constexpr int DefaultConnectTime = 120;
    // The first built-in access node (vnt.phn PHONE1).
    static constexpr const char* DefaultTelPrimary = "02,40401000";
    // The extra registration text set by a confirmed registration (at most 15 characters).
    static constexpr const char* RegistrationMark = "NUOVO-2.10a";
    static constexpr std::size_t ExtraRegistrationTextLimit = 15;

    static constexpr int PersonalDataCount = vnt::PersonalDataCount;
    // The 18 personal-data keys of section User, in the store's order (PersonalField).
    static const std::array<const char*, PersonalDataCount>& PersonalDataKeys();

    // The Viewers keys, one per format.
    struct Viewer {
        static constexpr const char* PCX = "PCX";
        static constexpr const char* BMP = "BMP";
        static constexpr const char* Gif = "Gif";
        static constexpr const char* Tiff = "Tiff";
        static constexpr const char* JPEG = "JPEG";
        static constexpr const char* Fractal = "Fractal";
        static constexpr const char* DP = "DP";
        static constexpr const char* HTML = "HTML";
        static constexpr const char* HLP = "HLP";
        static constexpr const char* PDF = "PDF";
        static constexpr const char* Text = "Text";
        static constexpr const char* RTF = "RTF";
        static constexpr const char* MCI = "MCI";
        static constexpr const char* AVI = "AVI";
    };
    static const std::array<const char*, 14>& ViewerKeys();

    // secrets may be null: then only the scrambled form in the file is used.
    // passwordKey scrambles that form; by default $VNT_PASSWORD_KEY or the
    // program's own key (PasswordScrambler).
    OSettings(ProfileFile settingsFile, SecretStore* secrets,
              std::string passwordKey = PasswordScrambler::KeyFromEnvironment());
    ~OSettings();
    OSettings(OSettings&&) noexcept;
    OSettings& operator=(OSettings&&) noexcept;

    void Load();
    // Writes User/Username and, when save password is on, the password;
    // otherwise deletes the saved password. False when a write failed.
    bool SaveUser();
    // Saves the password (secret store, or scrambled in the file); an empty
    // text deletes it. False when a write failed.
    bool StorePassword(const std::string& password);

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
    // The first successful certification: first start ends and
    // User/AlreadyCertified becomes 1. False when the write failed.
    bool MarkCertified();

    // An index outside 0..17 gives an empty text and sets nothing.
    const std::string& PersonalData(int index) const;
    const std::string& PersonalData(PersonalField field) const {
        return PersonalData(static_cast<int>(field));
    }
    void SetPersonalData(int index, std::string value);
    const std::string& ExtraRegistrationText() const { return m_extraRegistrationText; }
    // Cut to ExtraRegistrationTextLimit characters.
    void SetExtraRegistrationText(std::string text);

    int FrameTimeout() const { return m_frameTimeout; }
    int RequestTimeout() const { return m_requestTimeout; }
    const std::string& ServerAddress() const { return m_serverAddress; }
    // Ports of the address and certification servers (System/AddressPort, System/CertificationPort).
    int AddressPort() const { return m_addressPort; }
    int CertificationPort() const { return m_certificationPort; }
    // Preferences/ConnectTime, read directly from the file each time.
    int ConnectTime() const;
    // Preferences/TelPrimary and Preferences/UsePAP, read directly.
    std::string TelPrimary() const;
    bool UsePAP() const;

    bool Sound() const { return m_sound != 0; }
    void SetSound(bool on) { m_sound = on ? 1 : 0; }
    bool UseRemoteAccess() const { return m_useRemoteAccess != 0; }
    bool DownloadRestart() const { return m_downloadRestart != 0; }
    void SetDownloadRestart(bool on) { m_downloadRestart = on ? 1 : 0; }

    // Viewers/<key> (Viewer::PCX, ...): the program, "X" when unset, empty
    // for the client's own viewer ("Internal" in any letter case). Read from
    // the file each time.
    std::string GetViewer(const char* formatKey) const;
    // The browser preferences write Viewers/HTML through this.
    bool SetViewer(const char* formatKey, std::string_view program);

    // The store side of the preference dialogs: the values a dialog starts
    // with, and what a confirmed dialog changes. Apply functions return false
    // when a key could not be written (the store is updated all the same).
    GeneralPreferences CurrentGeneralPreferences() const;
    bool ApplyGeneralPreferences(const GeneralPreferences& values);
    MailPreferences CurrentMailPreferences() const;
    bool ApplyMailPreferences(const MailPreferences& values);
    ConnectionPreferences CurrentConnectionPreferences() const;
    // Also writes the access number as SLIP/Number of socketIni, lifting its
    // read-only attribute just for that write.
    bool ApplyConnectionPreferences(const ConnectionPreferences& values,
                                    const std::filesystem::path& socketIni);

    // The registration pages start from the personal-data keys of the file;
    // save password starts on for a first registration.
    RegistrationData CurrentRegistration() const;
    // A confirmed registration: user name, password, save-password choice and
    // personal data go into the store, the extra registration text is set and
    // the 18 personal-data keys are written (user name and password wait for
    // the next confirmed connect dialog).
    bool ApplyRegistration(const RegistrationData& values);
    // A confirmed password change: the store's password becomes the new one,
    // saved when save password is on. Sending it to the server is the caller's.
    bool ApplyNewPassword(const std::string& password);

private:
    ProfileFile m_profile;
    SavedPassword m_saved;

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
    std::string m_serverAddress = DefaultServerAddress;
    int m_addressPort = DefaultAddressPort;
    int m_certificationPort = DefaultCertificationPort;
    int m_sound = 1;
    int m_useRemoteAccess = 1;
    int m_downloadRestart = 1;
    int m_alreadyCertified = 0;
};

} // namespace vnt

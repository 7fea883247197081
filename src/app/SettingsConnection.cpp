/*
 * Adapts the settings store to the two interfaces of the communication layer: one answers its
 * questions, the other records what happened. Nothing is cached here, so each read asks the store
 * again. The recording calls differ in reach: entered credentials go through the store's setters,
 * which change memory only, a confirmed sign-in has the store save the user, and certification and
 * file reception touch single keys of the settings file directly.
 */
#include "app/SettingsConnection.h"

#include "settings/OSettings.h"
#include "settings/SettingsKeys.h"

namespace vnt {
namespace {

// The registration record's fields in the certification frame's order.
constexpr std::array<PersonalField, CertificationFrame::RecordFieldCount> FrameOrder{
    PersonalField::Cognome,
    PersonalField::Nome,
    PersonalField::Azienda,
    PersonalField::Via,
    PersonalField::CAP,
    PersonalField::Citta,
    PersonalField::Provincia,
    PersonalField::DataNascita,
    PersonalField::Professione,
    PersonalField::Hobby,
    PersonalField::Telefono,
    PersonalField::Sesso,
    PersonalField::AreaLavorativa,
    PersonalField::InternetSpeed,
    PersonalField::Interesse,
    PersonalField::LuogoConnessione,
    PersonalField::ConoscenzaVNT,
    PersonalField::Preferenze,
};

} // namespace

std::string SettingsConnection::ServerAddress() const {
    return m_settings.ServerAddress();
}
int SettingsConnection::AddressPort() const {
    return m_settings.AddressPort();
}
int SettingsConnection::CertificationPort() const {
    return m_settings.CertificationPort();
}
int SettingsConnection::ConnectTime() const {
    return m_settings.ConnectTime();
}
int SettingsConnection::FrameTimeout() const {
    return m_settings.FrameTimeout();
}
int SettingsConnection::RequestTimeout() const {
    return m_settings.RequestTimeout();
}
bool SettingsConnection::UseRemoteAccess() const {
    return m_settings.UseRemoteAccess();
}
bool SettingsConnection::Sound() const {
    return m_settings.Sound();
}

bool SettingsConnection::ResumesWorkAfterCertification() const {
    return m_settings.SendOutboxAtStart() || m_settings.DownloadRestart();
}

SignIn SettingsConnection::CurrentSignIn() const {
    SignIn signIn{m_settings.GetUserName(),
                  m_settings.GetPassword(),
                  OSettings::ClientVersion,
                  m_settings.FirstRegistration(),
                  {},
                  {}};
    if (signIn.firstRegistration) {
        signIn.extraRegistrationText = m_settings.ExtraRegistrationText();
        // The store is indexed by field and the frame by position, so FrameOrder translates: slot
        // 0 takes Cognome, slot 4 takes CAP. Reordering that table changes what is sent in each
        // slot.
        for (std::size_t i = 0; i < FrameOrder.size(); ++i)
            signIn.record[i] = m_settings.PersonalData(FrameOrder[i]);
    }
    return signIn;
}

void SettingsConnection::SignInEntered(std::string_view userName, std::string_view password) {
    m_settings.SetUserName(std::string(userName));
    m_settings.SetPassword(std::string(password));
}

void SettingsConnection::FirstRegistrationCertified() {
    // Clearing either condition ends FirstRegistration(), so later sign-ins carry no record. Only
    // the certified flag is written to the file here; it is enough by itself, because a first
    // registration requires that flag to be unset.
    m_settings.SetFirstStart(false);
    m_settings.SetAlreadyCertified(true);
    m_settings.Profile().WriteInt(settings_keys::User, settings_keys::AlreadyCertified, 1);
}

void SettingsConnection::SignInConfirmed() {
    m_settings.SaveUser();
}

// The name stays in the file from the start of a reception to its end, so a run cut off in between
// leaves it behind.
void SettingsConnection::ReceivedFileStarted(std::string_view storedName) {
    m_settings.Profile().WriteString(settings_keys::Download, settings_keys::LastFilename, storedName);
}

void SettingsConnection::ReceivedFileEnded() {
    m_settings.Profile().DeleteKey(settings_keys::Download, settings_keys::LastFilename);
}

} // namespace vnt

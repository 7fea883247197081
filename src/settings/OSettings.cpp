/*
 * Keeps the client's settings in memory and moves them to and from a profile file. A new object
 * holds the member defaults until Load copies the file's values over them. Dialogs take their
 * starting values from the Current functions and hand them back to the matching Apply functions,
 * which write the keys and update the members; connection preferences have no members and are read
 * from the file on each call. Passwords are stored through m_saved under the current user name, so
 * that name must be set before SaveUser or StorePassword runs.
 */
#include "settings/OSettings.h"

#include <algorithm>

#include "settings/SettingsKeys.h"
#include "platform/FileAttributes.h"

namespace vnt {

namespace keys = settings_keys;

namespace {

// Folds only A to Z, so the result doesn't depend on the locale. The sizes are compared first
// because std::equal reads as many characters from b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

int Flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

// The position is the contract: entry i names the key for m_personalData[i], so "CAP" at 4 belongs
// to PersonalData(4). Reordering the list would read existing files into the wrong fields, and
// renaming an entry would lose the value stored under the old key.
const std::array<const char*, OSettings::PersonalDataCount>& OSettings::PersonalDataKeys() {
    static constexpr std::array<const char*, PersonalDataCount> keys = {
        "Nome",
        "Cognome",
        "Azienda",
        "Via",
        "CAP",
        "Citta",
        "Provincia",
        "Data Nascita",
        "Hobby",
        "Professione",
        "Telefono",
        "Sesso",
        "Area Lavorativa",
        "Internet Speed",
        "Interesse",
        "Luogo Connessione",
        "Conoscenza VNT",
        "Preferenze",
    };
    return keys;
}

// The array size is fixed at 14, so removing an entry without lowering it would still compile and
// leave a null pointer at the end.
const std::array<const char*, 14>& OSettings::ViewerKeys() {
    static constexpr std::array<const char*, 14> keys = {
        Viewer::PCX,  Viewer::BMP, Viewer::Gif, Viewer::Tiff, Viewer::JPEG, Viewer::Fractal, Viewer::DP,
        Viewer::HTML, Viewer::HLP, Viewer::PDF, Viewer::Text, Viewer::RTF,  Viewer::MCI,     Viewer::AVI,
    };
    return keys;
}

OSettings::OSettings(ProfileFile settingsFile, SecretStore* secrets, std::string passwordKey)
    : m_profile(std::move(settingsFile)), m_saved(secrets, PasswordScrambler(std::move(passwordKey))) {}

OSettings::~OSettings() = default;
OSettings::OSettings(OSettings&&) noexcept = default;
OSettings& OSettings::operator=(OSettings&&) noexcept = default;

// The fallback values repeat the member initialisers in the header; keep the two in step, or an
// object would change its defaults merely by loading a file without those keys.
void OSettings::Load() {
    m_userName = m_profile.GetString(keys::User, keys::Username);
    m_savePassword = m_profile.GetInt(keys::User, keys::SavePassword, 0);
    // Cleared before the branch so that loading again without a user name does not keep the
    // earlier password.
    m_password.clear();
    if (m_userName.empty()) {
        // Nobody has connected from this machine yet; a stray password is not used.
        m_firstStart = 1;
    } else {
        m_firstStart = 0;
        // The lookup takes the user name, so this has to follow the reading of m_userName.
        m_password = m_saved.Load(m_profile, m_userName);
    }
    m_sound = m_profile.GetInt(keys::System, keys::Sound, 1);
    m_messageFont = m_profile.GetString(keys::System, keys::MessageFont);
    m_alreadyCertified = m_profile.GetInt(keys::User, keys::AlreadyCertified, 0);
    m_useRemoteAccess = m_profile.GetInt(keys::System, keys::UseRAS, 1);
    m_urgent = m_profile.GetInt(keys::Mail, keys::Urgent, 1);
    m_normal = m_profile.GetInt(keys::Mail, keys::Normal, 2);
    m_advertising = m_profile.GetInt(keys::Mail, keys::Advertising, 3);
    m_attach = m_profile.GetInt(keys::Mail, keys::Attach, 2);
    m_sendOutboxAtStart = m_profile.GetInt(keys::Mail, keys::Outbox, 1);
    m_downloadMailAtStart = m_profile.GetInt(keys::Mail, keys::DloadMail, 0);
    m_frameTimeout = m_profile.GetInt(keys::System, keys::TimeoutFrame, 30);
    m_requestTimeout = m_profile.GetInt(keys::System, keys::TimeoutRequest, 50);
    m_serverAddress = m_profile.GetString(keys::System, keys::TcpipAddr, DefaultServerAddress);
    m_addressPort = m_profile.GetInt(keys::System, keys::AddressPort, DefaultAddressPort);
    m_certificationPort = m_profile.GetInt(keys::System, keys::CertificationPort, DefaultCertificationPort);
    m_downloadRestart = 1;
    m_retrieveMailOnConnect = 1;
}

bool OSettings::SaveUser() {
    const bool written = m_profile.WriteString(keys::User, keys::Username, m_userName);
    // With save password off, the empty text makes StorePassword delete what was saved. The two
    // results are combined only afterwards, so a failed name write does not skip this step.
    const bool saved = StorePassword(SavePassword() ? m_password : std::string());
    return written && saved;
}

bool OSettings::StorePassword(const std::string& password) {
    return m_saved.Store(m_profile, m_userName, password);
}

// The members change before the write, so the running client counts as certified even when false
// is returned and the file still holds the old value.
bool OSettings::MarkCertified() {
    m_firstStart = 0;
    m_alreadyCertified = 1;
    return m_profile.WriteInt(keys::User, keys::AlreadyCertified, 1);
}

const std::string& OSettings::PersonalData(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    // Checked while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= PersonalDataCount)
        return none;
    return m_personalData[static_cast<std::size_t>(index)];
}

void OSettings::SetPersonalData(int index, std::string value) {
    if (index >= 0 && index < PersonalDataCount)
        m_personalData[static_cast<std::size_t>(index)] = std::move(value);
}

// Keeps the front of a long text: 20 characters lose their last 5.
void OSettings::SetExtraRegistrationText(std::string text) {
    if (text.size() > ExtraRegistrationTextLimit)
        text.resize(ExtraRegistrationTextLimit);
    m_extraRegistrationText = std::move(text);
}

int OSettings::ConnectTime() const {
    return m_profile.GetInt(keys::Preferences, keys::ConnectTime, DefaultConnectTime);
}

std::string OSettings::TelPrimary() const {
    return m_profile.GetString(keys::Preferences, keys::TelPrimary, DefaultTelPrimary);
}

bool OSettings::UsePAP() const {
    return m_profile.GetInt(keys::Preferences, keys::UsePAP, 0) != 0;
}

// The two special results differ: "X" means no program was set for the format, while an empty text
// selects the client's own viewer, so "INTERNAL" in the file comes back as "".
std::string OSettings::GetViewer(const char* formatKey) const {
    std::string program = m_profile.GetString(keys::Viewers, formatKey, "X");
    if (EqualsIgnoringCase(program, "Internal"))
        program.clear();
    return program;
}

bool OSettings::SetViewer(const char* formatKey, std::string_view program) {
    return m_profile.WriteString(keys::Viewers, formatKey, program);
}

// The two viewers come from the file at the time of the call, the other values from the members.
GeneralPreferences OSettings::CurrentGeneralPreferences() const {
    GeneralPreferences values;
    values.sound = Sound();
    values.downloadRestart = DownloadRestart();
    values.savePassword = SavePassword();
    values.messageFont = m_messageFont;
    values.alreadyCertified = AlreadyCertified();
    values.htmlViewer = GetViewer(Viewer::HTML);
    values.pdfViewer = GetViewer(Viewer::PDF);
    return values;
}

bool OSettings::ApplyGeneralPreferences(const GeneralPreferences& values) {
    SetSound(values.sound);
    SetDownloadRestart(values.downloadRestart);
    SetSavePassword(values.savePassword);
    m_messageFont = values.messageFont;
    SetAlreadyCertified(values.alreadyCertified);
    bool ok = m_profile.WriteInt(keys::System, keys::Sound, m_sound);
    // The write stands to the left of && ok so that it runs even after an earlier failure; with
    // the operands swapped, the first failed key would stop all the later ones. The other Apply
    // functions that write several keys use the same order.
    ok = m_profile.WriteInt(keys::Download, keys::AutoReload, m_downloadRestart) && ok;
    ok = m_profile.WriteString(keys::System, keys::MessageFont, m_messageFont) && ok;
    ok = m_profile.WriteInt(keys::User, keys::AlreadyCertified, m_alreadyCertified) && ok;
    ok = m_profile.WriteInt(keys::User, keys::SavePassword, m_savePassword) && ok;
    ok = SetViewer(Viewer::HTML, values.htmlViewer) && ok;
    ok = SetViewer(Viewer::PDF, values.pdfViewer) && ok;
    return ok;
}

MailPreferences OSettings::CurrentMailPreferences() const {
    MailPreferences values;
    values.urgent = m_urgent;
    values.normal = m_normal;
    values.advertising = m_advertising;
    values.attach = m_attach;
    values.sendOutboxAtStart = SendOutboxAtStart();
    values.downloadMailAtStart = DownloadMailAtStart();
    return values;
}

bool OSettings::ApplyMailPreferences(const MailPreferences& values) {
    m_urgent = values.urgent;
    m_normal = values.normal;
    m_advertising = values.advertising;
    m_attach = values.attach;
    m_sendOutboxAtStart = Flag(values.sendOutboxAtStart);
    m_downloadMailAtStart = Flag(values.downloadMailAtStart);
    // Confirming the mail dialog turns this back on for the running client; no key is written for
    // it.
    m_retrieveMailOnConnect = 1;
    bool ok = m_profile.WriteInt(keys::Mail, keys::Advertising, m_advertising);
    ok = m_profile.WriteInt(keys::Mail, keys::Attach, m_attach) && ok;
    ok = m_profile.WriteInt(keys::Mail, keys::Normal, m_normal) && ok;
    ok = m_profile.WriteInt(keys::Mail, keys::Urgent, m_urgent) && ok;
    ok = m_profile.WriteInt(keys::Mail, keys::Outbox, m_sendOutboxAtStart) && ok;
    ok = m_profile.WriteInt(keys::Mail, keys::DloadMail, m_downloadMailAtStart) && ok;
    return ok;
}

ConnectionPreferences OSettings::CurrentConnectionPreferences() const {
    ConnectionPreferences values;
    values.accessNumber = TelPrimary();
    values.prefix = m_profile.GetString(keys::Preferences, keys::Prefisso);
    values.usePAP = UsePAP();
    return values;
}

// Nothing is kept in members here: TelPrimary and UsePAP read the file directly, so they see the
// new values without another Load.
bool OSettings::ApplyConnectionPreferences(const ConnectionPreferences& values,
                                           const std::filesystem::path& socketIni) {
    // The stack's file stays read-only except for this one write; a file that
    // does not exist yet is created by the write and then made read-only.
    ClearReadOnly(socketIni);
    bool ok = ProfileFile(socketIni).WriteString(keys::Slip, keys::Number, values.accessNumber);
    // Runs whether or not the write succeeded, so a failure doesn't skip restoring the attribute.
    SetReadOnlyArchive(socketIni);
    ok = m_profile.WriteString(keys::Preferences, keys::TelPrimary, values.accessNumber) && ok;
    ok = m_profile.WriteString(keys::Preferences, keys::Prefisso, values.prefix) && ok;
    ok = m_profile.WriteInt(keys::Preferences, keys::UsePAP, Flag(values.usePAP)) && ok;
    return ok;
}

// Personal data is read from the file rather than from m_personalData, which Load does not fill.
// User name and password are the ones in memory.
RegistrationData OSettings::CurrentRegistration() const {
    RegistrationData values;
    values.userName = m_userName;
    values.password = m_password;
    values.savePassword = FirstRegistration() || SavePassword();
    for (std::size_t i = 0; i < values.personalData.size(); ++i)
        values.personalData[i] = m_profile.GetString(keys::User, PersonalDataKeys()[i]);
    return values;
}

// The save-password choice, like the name and password, changes only in memory here. The result
// therefore speaks for the personal-data keys alone.
bool OSettings::ApplyRegistration(const RegistrationData& values) {
    m_userName = values.userName;
    m_password = values.password;
    SetSavePassword(values.savePassword);
    m_personalData = values.personalData;
    // The mark has 11 characters, within the limit of 15, so it is stored whole; a longer one
    // would be cut.
    SetExtraRegistrationText(RegistrationMark);
    bool ok = true;
    for (std::size_t i = 0; i < m_personalData.size(); ++i)
        ok = m_profile.WriteString(keys::User, PersonalDataKeys()[i], m_personalData[i]) && ok;
    return ok;
}

bool OSettings::ApplyNewPassword(const std::string& password) {
    m_password = password;
    // Here the short circuit is wanted: with save password off nothing is written and the result
    // is true.
    return !SavePassword() || StorePassword(m_password);
}

} // namespace vnt

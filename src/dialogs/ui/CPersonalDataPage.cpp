/*
 * Builds the personal data form from a list of field descriptions plus the fixed sign-in, privacy
 * and consent controls. The values come in once, at construction; after that the controls hold
 * them until Take copies them out. Check judges the record it is given together with the
 * confirmation and the consent, which are read from the controls because Take does not store them.
 * Take must therefore run on the same record before Check.
 */
#include "dialogs/ui/CPersonalDataPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "dialogs/PrivacyNotice.h"
#include "dialogs/RegistrationFields.h"
#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// \xE0 is the single byte for "à" in Latin-1 and Windows-1252 and is not valid UTF-8 here, so the
// text goes through ToQString. The space after it also ends the escape; a hex digit there would be
// read as part of it.
constexpr const char* ConsentText =
    "Con il presente segno affermativo garantisco la veridicit\xE0 dei dati forniti e presto il mio consenso "
    "all' intero trattamento dei dati sopra raccolti:";

// A value longer than the limit is cut when setMaxLength runs, and Take would then write back the
// shortened text.
QLineEdit* Field(QWidget* parent, int id, int limit, const std::string& value) {
    auto* edit = Tagged(new QLineEdit(ToQString(value), parent), id);
    edit->setMaxLength(limit);
    return edit;
}

} // namespace

CPersonalDataPage::CPersonalDataPage(const RegistrationData& data, QWidget* parent) : QWidget(parent) {
    TagDialog(*this, 109);
    // Two fields a row; the sign-in fields start a row of their own.
    auto* grid = new QGridLayout;
    int slot = 0;
    // Even slots fill columns 0 and 1, odd slots 2 and 3, label first. Slot 3, for example, is row
    // 1, with its label in column 2 and its field in column 3.
    const auto place = [&](std::string_view label, QWidget* field) {
        auto* text = new QLabel(ToQString(label), this);
        text->setBuddy(field);
        grid->addWidget(text, slot / 2, (slot % 2) * 2);
        grid->addWidget(field, slot / 2, (slot % 2) * 2 + 1);
        ++slot;
    };
    for (const RegistrationField& field : PersonalPageFields()) {
        QLineEdit* edit = Field(this, field.control, field.limit, data[field.field]);
        m_fields[field.field] = edit;
        place(field.label, edit);
    }
    // Rounds an odd slot up to the start of the next row: 5 becomes 6, while 6 stays 6.
    slot += slot % 2;
    m_userName = Field(this, registration::UserName, registration::UserNameLimit, data.userName);
    // Letters become small letters as they are typed.
    connect(m_userName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText emits no textEdited, so this does not call itself. It does move the cursor to
        // the end, which would disturb typing in the middle of the name, hence the saved position.
        const QString lower = text.toLower();
        if (lower != text) {
            const int cursor = m_userName->cursorPosition();
            m_userName->setText(lower);
            m_userName->setCursorPosition(cursor);
        }
    });
    place("Username:", m_userName);
    // Skips the cell beside the user name, so that the password and its confirmation share the
    // next row.
    ++slot;
    m_password = Field(this, registration::Password, registration::PasswordLimit, data.password);
    m_password->setEchoMode(QLineEdit::Password);
    place("Password:", m_password);
    // Filled with the stored password as well, so an untouched pair of fields agrees.
    m_confirmation = Field(this, registration::Confirmation, registration::PasswordLimit, data.password);
    m_confirmation->setEchoMode(QLineEdit::Password);
    place("Conferma:", m_confirmation);
    m_savePassword =
        Tagged(new QCheckBox(QStringLiteral("Salva su disco"), this), registration::SavePassword);
    m_savePassword->setChecked(data.savePassword);

    auto* notice = Tagged(new QPlainTextEdit(this), registration::PrivacyNotice);
    notice->setReadOnly(true);
    notice->setPlainText(ToQString(PrivacyNotice()));
    notice->setAccessibleName(QStringLiteral("Informativa sulla privacy"));
    auto* consentText = new QLabel(ToQString(ConsentText), this);
    consentText->setWordWrap(true);
    m_consent = Tagged(new QCheckBox(QStringLiteral("Si"), this), registration::Consent);
    m_consent->setChecked(true);
    consentText->setBuddy(m_consent);
    auto* consentRow = new QHBoxLayout;
    consentRow->addWidget(m_consent);
    consentRow->addWidget(new QLabel(QStringLiteral("(scegliere Si se si desidera accettare)"), this), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_savePassword);
    layout->addWidget(consentText);
    layout->addLayout(consentRow);
    layout->addWidget(notice, 1);
    setTabOrder(m_consent, notice); // the notice is drawn below the consent
}

// Writes only what this page edits; the other members of data keep their values.
void CPersonalDataPage::Take(RegistrationData& data) const {
    for (const auto& [field, edit] : m_fields)
        data[field] = FromQString(edit->text());
    data.userName = FromQString(m_userName->text());
    data.password = FromQString(m_password->text());
    data.savePassword = m_savePassword->isChecked();
}

std::optional<PageRefusal> CPersonalDataPage::Check(const RegistrationData& data) const {
    return CheckPersonalPage(data, FromQString(m_confirmation->text()), m_consent->isChecked());
}

} // namespace vnt

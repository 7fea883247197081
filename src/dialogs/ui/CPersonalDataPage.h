#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "dialogs/RegistrationChecks.h"

class QCheckBox;
class QLineEdit;

namespace vnt {

// "Dati Personali" (template 109): identity, address, birth date, the
// password twice, saving it, the privacy notice and the consent, ticked at
// opening.
class CPersonalDataPage : public QWidget {
    Q_OBJECT
public:
    explicit CPersonalDataPage(const RegistrationData& data, QWidget* parent = nullptr);

    // Moves the controls into the fields of data.
    void Take(RegistrationData& data) const;
    std::optional<PageRefusal> Check(const RegistrationData& data) const;

private:
    std::map<PersonalField, QLineEdit*> m_fields;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QCheckBox* m_savePassword = nullptr;
    QCheckBox* m_consent = nullptr;
};

} // namespace vnt

#pragma once

#include <QDialog>

#include "settings/PreferenceValues.h"

class QTabWidget;

namespace vnt {

class CAdditionalInfoPage;
class CPersonalDataPage;
class Prompts;

// "Registrazione Dati Utente": the two registration pages. The page being
// left, for the other page or by OK, checks its fields first and keeps the
// user on it with the first refusal; a page never shown is not examined.
class CRegistrationSheet : public QDialog {
    Q_OBJECT
public:
    CRegistrationSheet(const RegistrationData& data, Prompts& prompts, QWidget* parent = nullptr);

    // What a confirmed sheet hands back.
    const RegistrationData& Data() const { return m_data; }
    QTabWidget* Pages() const { return m_tabs; }

    void accept() override;

private:
    void OnPageChanged(int index);
    // Takes the page's fields; false (with its message shown) when it may not be left.
    bool Leave(int index);

    Prompts& m_prompts;
    RegistrationData m_data;
    QTabWidget* m_tabs = nullptr;
    CPersonalDataPage* m_personal = nullptr;
    CAdditionalInfoPage* m_additional = nullptr;
    int m_current = 0;
    bool m_additionalShown = false;
    bool m_returning = false;
};

} // namespace vnt

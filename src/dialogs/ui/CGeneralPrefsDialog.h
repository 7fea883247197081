#pragma once

#include <QDialog>

#include "settings/PreferenceValues.h"

class QCheckBox;

namespace vnt {

class ProgramPathField;
class Prompts;

// "Preferenze generali" (template 119): sound, saving the password, the
// browser and Acrobat programs, the message font and "Utente già
// certificato", which a subscriber who installs the client afresh ticks to
// sign in with the account he has. The download restart box is never shown;
// its value goes back as it came.
class CGeneralPrefsDialog : public QDialog {
    Q_OBJECT
public:
    CGeneralPrefsDialog(const GeneralPreferences& values, Prompts& prompts, QWidget* parent = nullptr);

    // What a confirmed dialog hands back.
    GeneralPreferences Values() const;

private:
    void ChooseFont();

    Prompts& m_prompts;
    std::string m_messageFont;
    QCheckBox* m_sound = nullptr;
    QCheckBox* m_downloadRestart = nullptr;
    QCheckBox* m_savePassword = nullptr;
    QCheckBox* m_alreadyCertified = nullptr;
    ProgramPathField* m_browser = nullptr;
    ProgramPathField* m_acrobat = nullptr;
};

} // namespace vnt

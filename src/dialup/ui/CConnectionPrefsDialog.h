#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "dialup/ConnectionPrefsForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vnt {

// The connection preferences dialog (resource 219, "Preferenze per la
// connessione"): prefix and access number, the access nodes, PAP and the
// modem of the phonebook entry. The rules live in ConnectionPrefsForm; this
// class keeps the controls in step with it.
class CConnectionPrefsDialog : public QDialog {
    Q_OBJECT
public:
    struct Modems {
        std::vector<std::string> names;
        std::string current; // the entry's modem, selected at opening
    };

    CConnectionPrefsDialog(const std::vector<std::string>& nodes, const std::string& number, bool usePAP,
                           Modems modems, QWidget* parent = nullptr);

    // What a confirmed dialog hands back.
    ConnectionPreferences Confirmed() const { return m_form.Confirmed(); }
    bool ModemChanged() const { return m_modemChanged; }
    std::string ChosenModem() const;

private:
    void OnNodeChosen(int index);
    void OnNumberEdited(const QString& text);
    void ShowPapState();

    ConnectionPrefsForm m_form;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_nodes = nullptr;
    QCheckBox* m_pap = nullptr;
    QComboBox* m_modems = nullptr;
    bool m_modemChanged = false;
};

} // namespace vnt

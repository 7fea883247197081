#pragma once

#include <QDialog>
#include <vector>

#include "dialogs/ModemSettings.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace vnt {

// The modem panel (command 32790): the modems of the dial-up layer, the
// initialisation string of the one selected and a test of it. OK keeps the
// strings; either button closes the panel.
class CModemPanel : public QDialog {
    Q_OBJECT
public:
    CModemPanel(std::vector<ModemSetting> modems, QWidget* parent = nullptr);

    const std::vector<ModemSetting>& Modems() const { return m_modems; }

private:
    void Select(int row);
    void Test();

    std::vector<ModemSetting> m_modems;
    QListWidget* m_list = nullptr;
    QLineEdit* m_initString = nullptr;
    QLabel* m_report = nullptr;
    int m_current = -1;
};

} // namespace vnt

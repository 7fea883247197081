/*
 * Lists the modems and lets the user edit and test the initialisation string of the selected one.
 * m_current is the selected row and also the index into m_modems, so the list must stay unsorted
 * and in step with the vector. Edits go into m_modems as they are typed, even if the panel is then
 * cancelled, so a caller has to look at the dialog's result before using Modems.
 */
#include "dialogs/ui/CModemPanel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

CModemPanel::CModemPanel(std::vector<ModemSetting> modems, QWidget* parent)
    : QDialog(parent), m_modems(std::move(modems)) {
    setObjectName(QStringLiteral("modemPanel"));
    setWindowTitle(QStringLiteral("Modem"));
    m_list = Tagged(new QListWidget(this), 1);
    for (const ModemSetting& modem : m_modems)
        m_list->addItem(ToQString(modem.name));
    m_initString = Tagged(new QLineEdit(this), 2);
    m_initString->setMaxLength(static_cast<int>(InitStringLimit));
    auto* test = Tagged(new QPushButton(QStringLiteral("&Prova il modem"), this), 3);
    // Keeps Enter in the string field from starting a test, as an auto-default button could become
    // the dialog's default.
    test->setAutoDefault(false);
    auto* standard = Tagged(new QPushButton(QStringLiteral("Stringa &standard"), this), 5);
    standard->setAutoDefault(false);
    m_report = Tagged(new QLabel(this), 4);
    m_report->setWordWrap(true);

    auto* modemsLabel = new QLabel(QStringLiteral("&Modem installati:"), this);
    SetLabelFor(*modemsLabel, *m_list);
    auto* initLabel = new QLabel(QStringLiteral("Stringa di &inizializzazione:"), this);
    initLabel->setBuddy(m_initString);
    auto* initRow = new QHBoxLayout;
    initRow->addWidget(m_initString, 1);
    initRow->addWidget(standard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modemsLabel);
    layout->addWidget(m_list, 1);
    layout->addWidget(initLabel);
    layout->addLayout(initRow);
    layout->addWidget(test, 0, Qt::AlignLeft);
    layout->addWidget(m_report);
    layout->addWidget(MakeOkCancelButtons(*this));
    resize(420, 340);

    connect(m_list, &QListWidget::currentRowChanged, this, &CModemPanel::Select);
    // textEdited reports typing but not setText, so loading another modem's string in Select does
    // not write it back. A stored string above the limit therefore stays whole until it is edited.
    connect(m_initString, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_current >= 0)
            m_modems[static_cast<std::size_t>(m_current)].initString = FromQString(text);
    });
    connect(standard, &QPushButton::clicked, this, [this] {
        m_initString->setText(QString::fromLatin1(StandardInitString));
        // setText does not emit textEdited, so it is sent by hand to store the new string in the
        // selected modem.
        Q_EMIT m_initString->textEdited(m_initString->text());
    });
    connect(test, &QPushButton::clicked, this, &CModemPanel::Test);
    // Comes after the connections, so that selecting row 0 runs Select and fills the string field.
    // With no modems the row stays -1 and the controls below are disabled.
    m_list->setCurrentRow(m_modems.empty() ? -1 : 0);
    m_initString->setEnabled(!m_modems.empty());
    test->setEnabled(!m_modems.empty());
}

void CModemPanel::Select(int row) {
    m_current = row;
    // The report belongs to the modem selected before.
    m_report->clear();
    if (row >= 0)
        m_initString->setText(ToQString(m_modems[static_cast<std::size_t>(row)].initString));
}

// Tests the string as it stands in the panel, before OK has confirmed it.
void CModemPanel::Test() {
    if (m_current >= 0)
        m_report->setText(ToQString(ModemTestReport(m_modems[static_cast<std::size_t>(m_current)])));
}

} // namespace vnt

/*
 * Holds the two registration pages and a working copy of the data that both write into. The tab
 * widget reports a switch after it has happened, so m_current still names the page being left and
 * a refusal has to switch back. OK takes the same route through Leave before it closes the sheet.
 */
#include "dialogs/ui/CRegistrationSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/ui/CAdditionalInfoPage.h"
#include "dialogs/ui/CPersonalDataPage.h"
#include "platform/Prompts.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

CRegistrationSheet::CRegistrationSheet(const RegistrationData& data, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_data(data) {
    setObjectName(QStringLiteral("registrationSheet"));
    setWindowTitle(QStringLiteral("Registrazione Dati Utente"));
    m_tabs = new QTabWidget(this);
    m_personal = new CPersonalDataPage(data, m_tabs);
    m_additional = new CAdditionalInfoPage(data, m_tabs);
    m_tabs->addTab(m_personal, QStringLiteral("Dati Personali"));
    m_tabs->addTab(m_additional, QStringLiteral("Informazioni addizionali"));
    m_tabs->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(MakeOkCancelButtons(*this));
    resize(620, 600);
    // Connected after the pages are added: the first addTab already emits currentChanged, which
    // would check page 0 while the sheet is being built.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CRegistrationSheet::OnPageChanged);
}

// The index follows the order of the addTab calls: 0 is the personal page, and the other branch is
// the additional one.
bool CRegistrationSheet::Leave(int index) {
    std::optional<PageRefusal> refusal;
    if (index == 0) {
        m_personal->Take(m_data);
        refusal = m_personal->Check(m_data);
    } else {
        m_additional->Take(m_data);
        refusal = m_additional->Check(m_data);
    }
    if (!refusal)
        return true;
    m_prompts.ShowMessage(refusal->box);
    // Back on the page before the focus moves, so the page switch keeps it.
    m_returning = true;
    m_tabs->setCurrentIndex(index);
    m_returning = false;
    // A refusal on control 12 looks for a child named "control12". When none has that name, the
    // focus is left alone.
    const QString name = QStringLiteral("control%1").arg(refusal->control);
    if (auto* control = m_tabs->widget(index)->findChild<QWidget*>(name))
        control->setFocus();
    return false;
}

void CRegistrationSheet::OnPageChanged(int index) {
    // Going from page 0 to 1, Leave(0) runs first. If it refuses, its switch back calls this again
    // with m_returning set, and m_current stays 0.
    if (m_returning || !Leave(m_current))
        return;
    m_current = index;
    // Opened runs once, at the first visit.
    if (index == 1 && !m_additionalShown) {
        m_additionalShown = true;
        m_additional->Opened();
    }
}

void CRegistrationSheet::accept() {
    if (!Leave(m_current))
        return;
    // The other page's fields as they stand; it was checked when it was left.
    if (m_current == 0 && m_additionalShown)
        m_additional->Take(m_data);
    else if (m_current == 1)
        m_personal->Take(m_data);
    QDialog::accept();
}

} // namespace vnt

/*
 * Shows one program path for editing and returns it as text. The constructor fills the field and
 * Browser reads whatever it holds at the time of the call, without checking the path.
 */
#include "dialogs/ui/CBrowserPrefsDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/ui/ProgramPathField.h"
#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

CBrowserPrefsDialog::CBrowserPrefsDialog(const std::string& browser, Prompts& prompts, QWidget* parent)
    : QDialog(parent) {
    TagDialog(*this, 229);
    setWindowTitle(QStringLiteral("Preferenze browser"));
    m_browser = new ProgramPathField(prompts, QStringLiteral("Browser World Wide Web:"), 1081, 3, this);
    m_browser->Edit()->setText(ToQString(browser));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(MakeOkCancelButtons(*this));
    // The size hint is taken after the layout is filled, so the height covers the field and the
    // buttons.
    resize(420, sizeHint().height());
}

std::string CBrowserPrefsDialog::Browser() const {
    return FromQString(m_browser->Edit()->text());
}

} // namespace vnt

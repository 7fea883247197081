/*
 * Shows the connection preferences and passes each edit to m_form, which holds the values that
 * Confirmed returns. Choosing a node or editing the number can alter other values in the form, so
 * those handlers update it first and then redraw the affected controls from it. Signals are
 * blocked during such redraws so that they are not taken for user edits. The modem is kept outside
 * the form, as the combo box text and a changed flag.
 */
#include "dialup/ui/CConnectionPrefsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// Gives a control its numeric id as object name, such as "control1001" for the prefix, and returns
// the same pointer so that creation and naming fit in one expression.
template <typename Widget> Widget* Tagged(Widget* widget, int id) {
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

} // namespace

CConnectionPrefsDialog::CConnectionPrefsDialog(const std::vector<std::string>& nodes,
                                               const std::string& number, bool usePAP, Modems modems,
                                               QWidget* parent)
    : QDialog(parent), m_form(nodes, number, usePAP) {
    setWindowTitle(QStringLiteral("Preferenze per la connessione"));
    setObjectName(QStringLiteral("dialog219"));
    m_prefix = Tagged(new QLineEdit(ToQString(m_form.Prefix()), this), 1001);
    m_prefix->setMaximumWidth(80);
    m_number = Tagged(new QLineEdit(ToQString(m_form.Number()), this), 1017);
    m_nodes = Tagged(new QComboBox(this), 1018);
    for (const ConnectionPrefsForm::NodeItem& item : m_form.Nodes())
        m_nodes->addItem(ToQString(item.text), item.value);
    m_nodes->setCurrentIndex(m_form.InitialNode());
    m_pap = Tagged(new QCheckBox(QStringLiteral("Usa certificazione PAP"), this), 1106);
    m_modems = Tagged(new QComboBox(this), 1054);
    for (const std::string& name : modems.names)
        m_modems->addItem(ToQString(name));
    // findText gives -1 when the entry's modem is not in the list, which leaves nothing selected;
    // the first modem is then shown instead. This fallback does not count as a change of modem.
    m_modems->setCurrentIndex(m_modems->findText(ToQString(modems.current)));
    if (m_modems->currentIndex() < 0 && m_modems->count() > 0)
        m_modems->setCurrentIndex(0);
    ShowPapState();

    auto* ok = Tagged(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Annulla"), this), 2);

    auto* fields = new QGridLayout;
    // The buddy gives the relation both ways; combo boxes take their name
    // only from accessibleName, so each field gets the caption without ':'.
    const auto label = [this](const char* text, QWidget& field) {
        auto* caption = new QLabel(QString::fromLatin1(text), this);
        caption->setBuddy(&field);
        // Drops the last character, so "Prefisso:" becomes "Prefisso". Every caption passed here
        // must therefore end in a colon.
        field.setAccessibleName(caption->text().chopped(1));
        return caption;
    };
    fields->addWidget(label("Prefisso:", *m_prefix), 0, 0);
    fields->addWidget(label("Numero telefonico:", *m_number), 0, 1);
    fields->addWidget(m_prefix, 1, 0);
    fields->addWidget(m_number, 1, 1);
    fields->addWidget(label("Nodi disponibili:", *m_nodes), 2, 0, 1, 2);
    fields->addWidget(m_nodes, 3, 0, 1, 2);
    fields->addWidget(m_pap, 4, 0, 1, 2);
    fields->addWidget(Tagged(label("Modem:", *m_modems), 1089), 5, 0, 1, 2);
    fields->addWidget(m_modems, 6, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The connections come after the controls are filled, so the initial values do not run the
    // handlers. The combo boxes use activated, which is emitted for a user's choice and not when
    // code sets the index.
    connect(m_nodes, &QComboBox::activated, this, &CConnectionPrefsDialog::OnNodeChosen);
    connect(m_number, &QLineEdit::textChanged, this, &CConnectionPrefsDialog::OnNumberEdited);
    connect(m_prefix, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.SetPrefix(FromQString(text)); });
    connect(m_pap, &QCheckBox::toggled, this, [this](bool on) { m_form.SetPap(on); });
    // Picking the modem that is already selected also sets the flag, since activated is emitted
    // even when the index stays the same.
    connect(m_modems, &QComboBox::activated, this, [this](int) { m_modemChanged = true; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Empty when the list holds no modem.
std::string CConnectionPrefsDialog::ChosenModem() const {
    return FromQString(m_modems->currentText());
}

void CConnectionPrefsDialog::OnNodeChosen(int index) {
    m_form.SelectNode(index);
    // Without the blockers, setText would emit textChanged and send the form's own prefix and
    // number back into it as if they had been typed.
    const QSignalBlocker prefixQuiet(m_prefix);
    const QSignalBlocker numberQuiet(m_number);
    m_prefix->setText(ToQString(m_form.Prefix()));
    m_number->setText(ToQString(m_form.Number()));
    ShowPapState();
}

void CConnectionPrefsDialog::OnNumberEdited(const QString& text) {
    m_form.SetNumber(FromQString(text));
    ShowPapState();
}

void CConnectionPrefsDialog::ShowPapState() {
    // setChecked would otherwise emit toggled and reach SetPap, recording the displayed state as a
    // choice by the user.
    const QSignalBlocker quiet(m_pap);
    m_pap->setChecked(m_form.Pap());
    m_pap->setEnabled(m_form.PapEnabled());
}

} // namespace vnt

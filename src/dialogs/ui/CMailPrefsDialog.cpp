/*
 * Edits the mail preferences through two visible check boxes and four pairs of boxes in a hidden
 * container. The pairs live in m_pairs, which is the authority on their state: a click goes into
 * it first and ShowPair then copies its answer back to both boxes. The two visible boxes hold
 * their own state until Values reads them.
 */
#include "dialogs/ui/CMailPrefsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "dialogs/ui/Tagged.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

namespace {

struct PairControls {
    MailKind kind;
    const char* text;
    int showAtOnceId;
    int downloadToBoxId;
};
// The order of the rows is the order of the boxes in both groups. The control ids do not follow it
// (1023, 1022, 1026, 1025), so a row spells out its own two.
constexpr PairControls PairTable[] = {
    {MailKind::Urgent, "Posta urgente", 1023, 1028},
    {MailKind::Normal, "Posta normale", 1022, 1027},
    {MailKind::Attach, "Posta con file attach", 1026, 1031},
    {MailKind::Advertising, "Messaggi commerciali", 1025, 1030},
};

} // namespace

CMailPrefsDialog::CMailPrefsDialog(const MailPreferences& values, QWidget* parent)
    : QDialog(parent), m_pairs(values) {
    TagDialog(*this, 120);
    setWindowTitle(QStringLiteral("Preferenze per la posta"));
    m_downloadMail = Tagged(new QCheckBox(QStringLiteral("Scarica posta elettronica all'avvio"), this), 1033);
    m_downloadMail->setChecked(values.downloadMailAtStart);
    m_sendOutbox = Tagged(new QCheckBox(QStringLiteral("Svuota casella in uscita all'avvio"), this), 1035);
    m_sendOutbox->setChecked(values.sendOutboxAtStart);

    auto* hidden = new QWidget(this);
    auto* showGroup = new QGroupBox(QStringLiteral("Visualizza subito: "), hidden);
    auto* boxGroup = new QGroupBox(QStringLiteral("Scarica nella casella: "), hidden);
    auto* showLayout = new QVBoxLayout(showGroup);
    auto* boxLayout = new QVBoxLayout(boxGroup);
    for (const PairControls& row : PairTable) {
        // The pair is captured by value below, since this local is gone by the time a box is
        // clicked; the boxes it points to belong to the groups.
        Pair pair{row.kind, Tagged(new QCheckBox(QString::fromLatin1(row.text), showGroup), row.showAtOnceId),
                  Tagged(new QCheckBox(QString::fromLatin1(row.text), boxGroup), row.downloadToBoxId)};
        showLayout->addWidget(pair.showAtOnce);
        boxLayout->addWidget(pair.downloadToBox);
        ShowPair(pair);
        // Uses clicked and not toggled: ShowPair calls setChecked, which emits toggled but not
        // clicked, so the refresh cannot call this handler again.
        connect(pair.showAtOnce, &QCheckBox::clicked, this, [this, pair](bool on) {
            m_pairs.SetShowAtOnce(pair.kind, on);
            ShowPair(pair);
        });
        connect(pair.downloadToBox, &QCheckBox::clicked, this, [this, pair](bool on) {
            m_pairs.SetDownloadToBox(pair.kind, on);
            ShowPair(pair);
        });
    }
    auto* hiddenLayout = new QGridLayout(hidden);
    hiddenLayout->addWidget(showGroup, 0, 0);
    hiddenLayout->addWidget(boxGroup, 0, 1);
    // Disabling the container disables the boxes inside it too.
    hidden->setEnabled(false);
    hidden->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_downloadMail);
    layout->addWidget(m_sendOutbox);
    layout->addWidget(hidden);
    layout->addWidget(MakeOkCancelButtons(*this));
}

void CMailPrefsDialog::ShowPair(const Pair& pair) {
    pair.showAtOnce->setChecked(m_pairs.ShowAtOnce(pair.kind));
    pair.downloadToBox->setChecked(m_pairs.DownloadToBox(pair.kind));
}

MailPreferences CMailPrefsDialog::Values() const {
    // Starts from the pairs' own copy of the preferences, then overwrites the two start flags,
    // because those boxes never report to m_pairs.
    MailPreferences values = m_pairs.Values();
    values.downloadMailAtStart = m_downloadMail->isChecked();
    values.sendOutboxAtStart = m_sendOutbox->isChecked();
    return values;
}

} // namespace vnt

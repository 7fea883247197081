/*
 * Fills a list from the activity model and lets buttons act on the selected entry. Refresh rereads
 * the model, rebuilds the rows and ends in UpdateButtons, which also runs when the selection
 * changes. Position is the only link between the two: row i stands for Entries()[i], so an index
 * holds only until the model is next reread. The timer that repeats Refresh runs from showEvent to
 * hideEvent.
 */
#include "app/ui/CActivityWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ActivityModel.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

enum Column { KindColumn, TitleColumn, StateColumn, ReasonColumn, ColumnCount };

} // namespace

CActivityWindow::CActivityWindow(ActivityModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model) {
    setWindowTitle(ToQString("Attivit\xE0"));
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Voce"), QStringLiteral("Stato"), QStringLiteral("Motivo")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAccessibleName(QStringLiteral("Voci in attesa di invio o di ricezione"));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

    m_send = new QPushButton(QStringLiteral("&Invia ora"), this);
    m_retry = new QPushButton(QStringLiteral("&Riprova"), this);
    m_remove = new QPushButton(QStringLiteral("&Elimina"), this);
    m_clearSent = new QPushButton(QStringLiteral("Togli gli i&nviati"), this);
    connect(m_send, &QPushButton::clicked, this, [this] { ActOnSelected(ActivityAction::SendNow); });
    connect(m_retry, &QPushButton::clicked, this, [this] { ActOnSelected(ActivityAction::Retry); });
    connect(m_remove, &QPushButton::clicked, this, [this] { ActOnSelected(ActivityAction::Remove); });
    connect(m_clearSent, &QPushButton::clicked, this, [this] {
        m_model.ClearSent();
        Refresh();
    });
    m_outcome = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_send);
    buttons->addWidget(m_retry);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_clearSent);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_outcome);
    layout->addLayout(buttons);
    resize(640, 320);

    m_timer = new QTimer(this);
    m_timer->setInterval(RefreshMs);
    connect(m_timer, &QTimer::timeout, this, [this] { Refresh(); });
    Refresh();
}

void CActivityWindow::Refresh() {
    // The selection is kept as a row number because clear() deletes the items. With row 2 selected
    // and five entries left, row 2 is selected again, even if another entry now stands there; with
    // two entries left, 2 < 2 fails and the row is not restored.
    const int selected = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    m_model.Refresh();
    m_list->clear();
    for (const ActivityEntry& entry : m_model.Entries()) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(KindColumn, ToQString(entry.kind));
        row->setText(TitleColumn, ToQString(entry.title));
        row->setText(StateColumn, ToQString(ActivityStateText(entry.state)));
        row->setText(ReasonColumn, ToQString(entry.reason));
    }
    if (selected >= 0 && selected < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(selected));
    UpdateButtons();
}

void CActivityWindow::ActOnSelected(ActivityAction action) {
    QTreeWidgetItem* current = m_list->currentItem();
    if (!current)
        return;
    // Rows have no children, so the current item is always top level and its index is never
    // negative.
    const auto index = static_cast<std::size_t>(m_list->indexOfTopLevelItem(current));
    const ActivityOutcome outcome = m_model.Act(index, action);
    // Success empties the label, so the reason of an earlier failure does not linger. Refresh
    // leaves the label alone, and the text stays until the next action.
    m_outcome->setText(outcome.done ? QString() : ToQString(outcome.reason));
    Refresh();
}

void CActivityWindow::UpdateButtons() {
    const int index = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    // Clearing the list can raise the selection signal while the old row is still current but the
    // model has already been reread, so the index is checked against the new entries.
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) < m_model.Entries().size();
    // Waiting only fills the gap when no row is chosen; each test below that uses the state also
    // asks for chosen.
    const ActivityState state =
        chosen ? m_model.Entries()[static_cast<std::size_t>(index)].state : ActivityState::Waiting;
    m_send->setEnabled(chosen && state == ActivityState::Waiting);
    m_retry->setEnabled(chosen && state == ActivityState::Failed);
    m_remove->setEnabled(chosen && state != ActivityState::Sending);
    // Enabled when at least one entry is not pending: 3 pending of 5 enables it, while an empty
    // list gives 0 < 0 and disables it.
    m_clearSent->setEnabled(m_model.PendingCount() < m_model.Entries().size());
}

void CActivityWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Brings the rows up to date at once instead of after the timer's first interval.
    Refresh();
    m_timer->start();
}

void CActivityWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

} // namespace vnt

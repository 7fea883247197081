/*
 * Shows the entries of a protocol log as rows and updates them without rebuilding the list.
 * LogChanged only starts a single-shot timer; when it fires, Refresh drops rows from the top and
 * appends new ones at the end. m_firstShown, the sequence number of the top row, ties rows to
 * entries, and the arithmetic relies on sequence numbers that run without gaps.
 */
#include "app/ui/CProtocolLogWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "net/ProtocolLog.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

enum Column {
    DirectionColumn,
    HandleColumn,
    PacketColumn,
    FrameColumn,
    TypeColumn,
    TextColumn,
    BytesColumn,
    ColumnCount
};

// The row has no parent yet; the caller must hand it to a list, which then owns it.
QTreeWidgetItem* MakeRow(const ProtocolLogEntry& entry) {
    auto* row = new QTreeWidgetItem;
    row->setText(DirectionColumn, ToQString(DirectionText(entry.direction)));
    row->setText(HandleColumn, QString::number(entry.handle));
    row->setText(PacketColumn, QString::number(entry.packet));
    row->setText(FrameColumn, ToQString(FrameText(entry)));
    row->setText(TypeColumn, ToQString(PacketTypeText(entry.packetType)));
    // The text first: it is what is read; the pairs tell the bytes apart.
    row->setText(TextColumn, ToQString(PrintableText(entry.firstBytes)));
    row->setText(BytesColumn, ToQString(HexText(entry.firstBytes)));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    row->setFont(TextColumn, fixed);
    row->setFont(BytesColumn, fixed);
    return row;
}

} // namespace

CProtocolLogWindow::CProtocolLogWindow(ProtocolLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window), m_log(log) {
    setWindowTitle(QStringLiteral("Registro del protocollo"));
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("Direzione"), QStringLiteral("Maniglia"),
                             QStringLiteral("Pacchetto"), QStringLiteral("Frame"), QStringLiteral("Tipo"),
                             QStringLiteral("Testo"), QStringLiteral("Primi byte")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAccessibleName(QStringLiteral("Frame inviati e ricevuti"));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);

    m_clear = new QPushButton(QStringLiteral("&Svuota"), this);
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearLog(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(920, 380);

    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(RefreshDelayMs);
    connect(m_refresh, &QTimer::timeout, this, [this] { Refresh(); });
    m_firstShown = m_log.Entries().empty() ? m_log.NextSequence() : m_log.Entries().front().sequence;
    Refresh();
}

void CProtocolLogWindow::LogChanged() {
    // A running timer is not restarted, so a steady stream of frames cannot keep putting the
    // refresh off.
    if (!m_refresh->isActive())
        m_refresh->start();
}

void CProtocolLogWindow::Refresh() {
    const auto& entries = m_log.Entries();
    const std::uint64_t first = entries.empty() ? m_log.NextSequence() : entries.front().sequence;
    // Rows of entries the log has dropped go first.
    while (m_list->topLevelItemCount() > 0 && m_firstShown < first) {
        // takeTopLevelItem gives up ownership, so the row has to be deleted here.
        delete m_list->takeTopLevelItem(0);
        ++m_firstShown;
    }
    // With no rows left the number may lag behind: if rows 10 to 14 were shown and the log now
    // starts at 20, the loop stops at 15, and 15 - 20 would wrap around below.
    if (m_list->topLevelItemCount() == 0)
        m_firstShown = first;
    const QScrollBar* bar = m_list->verticalScrollBar();
    // Measured before rows are added, since they raise the maximum. The view follows new entries
    // only if it was at the bottom already.
    const bool following = bar->value() == bar->maximum();
    QList<QTreeWidgetItem*> rows;
    // With rows 10 to 14 shown and a log of 12 to 17, two rows have gone and three remain, so
    // shown is 0 + 3 and entries 15, 16 and 17 are appended.
    const auto shown = static_cast<std::size_t>(m_firstShown - first) +
                       static_cast<std::size_t>(m_list->topLevelItemCount());
    for (std::size_t i = shown; i < entries.size(); ++i)
        rows.append(MakeRow(entries[i]));
    m_list->addTopLevelItems(rows);
    if (following && !rows.isEmpty())
        m_list->scrollToBottom();
}

void CProtocolLogWindow::ClearLog() {
    m_log.Clear();
    m_list->clear();
    // Read after Clear, so that it matches the log's count as it stands then.
    m_firstShown = m_log.NextSequence();
}

void CProtocolLogWindow::closeEvent(QCloseEvent* event) {
    // Accepting hides the window and keeps its rows; Closed lets the owner stop the logging.
    event->accept();
    Q_EMIT Closed();
}

} // namespace vnt

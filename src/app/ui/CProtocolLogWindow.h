#pragma once

#include <QWidget>

#include <cstdint>

class QPushButton;
class QTimer;
class QTreeWidget;

namespace vnt {

class ProtocolLog;

// The protocol log window: one row per frame sent or received (direction,
// handle, packet, frame, type, first bytes as text and in hexadecimal),
// newest last, as many as the log keeps. Rows follow the log a moment after
// it changes, so a burst of frames redraws once. "Svuota" empties the log;
// closing the window hides it.
class CProtocolLogWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int RefreshDelayMs = 100;

    CProtocolLogWindow(ProtocolLog& log, QWidget* parent);

    // Called for each new entry: schedules a refresh.
    void LogChanged();
    // Brings the rows in line with the log now.
    void Refresh();

    QTreeWidget* List() const { return m_list; }
    QPushButton* ClearButton() const { return m_clear; }

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearLog();

    ProtocolLog& m_log;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_clear = nullptr;
    QTimer* m_refresh = nullptr;
    // The log sequence number of the first row.
    std::uint64_t m_firstShown = 0;
};

} // namespace vnt

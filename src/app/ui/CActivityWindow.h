#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace vnt {

class ActivityModel;
enum class ActivityAction;

// "Attività": one row per entry waiting to travel (kind, entry, state, why
// it failed), read again from the queues' files every RefreshMs while the
// window is shown, since the chains change them without telling the window.
// The buttons act on the selected row; the outcome shows below the list.
class CActivityWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 1000;

    CActivityWindow(ActivityModel& model, QWidget* parent);

    void Refresh();

    QTreeWidget* List() const { return m_list; }
    QPushButton* SendButton() const { return m_send; }
    QPushButton* RetryButton() const { return m_retry; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* ClearSentButton() const { return m_clearSent; }
    QLabel* Outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ActOnSelected(ActivityAction action);
    void UpdateButtons();

    ActivityModel& m_model;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_clearSent = nullptr;
    QLabel* m_outcome = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace vnt

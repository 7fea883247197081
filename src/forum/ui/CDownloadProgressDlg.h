#pragma once

#include <QDialog>

#include <cstdint>

#include "platform/MessageQueue.h"

class QLabel;

namespace vnt {

class CProgressStatic;

// "Attendere": a label, a progress bar (0 to 100) and "Annulla". When it
// opens it posts its start message to the window that drives the work.
class CDownloadProgressDlg final : public QDialog {
    Q_OBJECT
public:
    CDownloadProgressDlg(MessageQueue& queue, WindowHandle window, std::uint32_t startMessage,
                         QWidget* parent = nullptr);

    void SetLabel(const QString& text);
    void SetPos(int position);
    int Position() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageQueue& m_queue;
    WindowHandle m_window;
    std::uint32_t m_startMessage;
    QLabel* m_label = nullptr;
    CProgressStatic* m_bar = nullptr;
    bool m_started = false;
};

} // namespace vnt

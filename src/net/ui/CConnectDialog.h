#pragma once

#include <QDialog>
#include <memory>

#include "net/ConnectAttempt.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vnt {

// The connect dialog (resource 124, "Connessione a Varneta"): asks for user
// name and password, then shows the phases of the attempt while the channel
// connects and certifies. Accepted once certified; rejected on failure or
// "&Annulla". The attempt itself is ConnectAttempt; this class only draws it.
class CConnectDialog : public QDialog, public ConnectAttempt::Observer {
    Q_OBJECT
public:
    CConnectDialog(OCommunicationChannel& channel, NetContext& net, QWidget* parent = nullptr);
    ~CConnectDialog() override;

    ConnectAttempt& Attempt() { return *m_attempt; }

private:
    void OnConnectClicked();
    void OnCancelClicked();
    void OnStatusText(const std::string& text) override;
    void OnFinished(ConnectAttempt::Outcome outcome) override;

    NetContext& m_net;
    std::unique_ptr<ConnectAttempt> m_attempt;
    QLabel* m_userLabel = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vnt

#pragma once

#include <QDialog>

#include "dialup/DialAttempt.h"

class QLabel;
class QPushButton;

namespace vnt {

// The dial dialog (resource 218, "Chiamata"): the state of the call and
// "Annulla". It starts the attempt once its event loop runs and closes when
// the attempt ends: accepted with the line up, rejected otherwise. Closing
// it any other way cancels the call.
class CDialDialog : public QDialog, private DialAttempt::Observer {
    Q_OBJECT
public:
    CDialDialog(DialAttempt& attempt, QWidget* parent = nullptr);
    ~CDialDialog() override;

    void reject() override;

    // The modal run the dial-up connection asks for.
    static void Run(DialAttempt& attempt, QWidget* parent);

private:
    void OnStatusText(const std::string& text) override;
    void OnFinished(DialAttempt::Outcome outcome) override;

    DialAttempt& m_attempt;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vnt

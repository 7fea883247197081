/*
 * Shows a DialAttempt while it runs and closes with its result. The dialog registers as the
 * attempt's observer, starts it from the event loop, and then receives text changes and the end of
 * the call through OnStatusText and OnFinished.
 */
#include "dialup/ui/CDialDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace vnt {

CDialDialog::CDialDialog(DialAttempt& attempt, QWidget* parent) : QDialog(parent), m_attempt(attempt) {
    setWindowTitle(QStringLiteral("Chiamata"));
    setObjectName(QStringLiteral("dialog218"));
    m_status = new QLabel(ToQString(attempt.StatusText()), this);
    m_status->setObjectName(QStringLiteral("control1087"));
    m_status->setMinimumWidth(260);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("control2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &CDialDialog::reject);
    m_attempt.SetObserver(this);
    // Started from the dialog's own event loop, so an attempt that ends at
    // once still closes a running dialog.
    QTimer::singleShot(0, this, [this] {
        // The user may have cancelled before this timer fires, and a finished attempt must not be
        // started.
        if (!m_attempt.Finished())
            m_attempt.Start();
    });
}

CDialDialog::~CDialDialog() {
    // The attempt is only referenced and can outlive the dialog, so it must not keep a pointer to
    // a destroyed observer.
    m_attempt.SetObserver(nullptr);
}

// Qt also comes here for Escape and the window's close button, so those cancel a running call just
// as "Annulla" does.
void CDialDialog::reject() {
    if (!m_attempt.Finished())
        m_attempt.Cancel(); // ends in OnFinished
    else
        QDialog::reject();
}

void CDialDialog::Run(DialAttempt& attempt, QWidget* parent) {
    CDialDialog dialog(attempt, parent);
    dialog.exec();
}

void CDialDialog::OnStatusText(const std::string& text) {
    m_status->setText(ToQString(text));
}

void CDialDialog::OnFinished(DialAttempt::Outcome outcome) {
    // The base version is called by name because the override above is meant for the user's
    // request to close, not for an attempt that has already ended.
    if (outcome == DialAttempt::Outcome::Connected)
        accept();
    else
        QDialog::reject();
}

} // namespace vnt

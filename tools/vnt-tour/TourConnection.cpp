#include "TourConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <cctype>

#include "TourShooter.h"
#include "app/ui/CMainFrame.h"
#include "net/ui/CConnectDialog.h"
#include "platform/CommandIds.h"

namespace vnt {

namespace {

// Long enough for a local service; the dialog's own time-out is longer.
constexpr int AttemptLimitMs = 20000;

std::string Slug(const QString& text) {
    std::string slug;
    for (char c : text.toLower().toStdString()) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            slug += c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.substr(0, 40);
}

void Settle() {
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

template <typename Widget> Widget* Control(QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QStringLiteral("control%1").arg(id));
}

// Looks at the modal window every few milliseconds while "Connetti" runs:
// the modal loops of the dialog and of the message boxes keep its timer going.
class ModalWalker {
public:
    ModalWalker(TourShooter& shooter, std::string password)
        : m_shooter(shooter), m_password(std::move(password)) {
        // Two timers: a timer does not fire again while its own handler runs,
        // and boxes come up while the dialog's walk is still under way.
        m_boxTimer.setInterval(10);
        QObject::connect(&m_boxTimer, &QTimer::timeout, [this] { AnswerBox(); });
        m_boxTimer.start();
        m_dialogTimer.setInterval(10);
        QObject::connect(&m_dialogTimer, &QTimer::timeout, [this] { LookForDialog(); });
        m_dialogTimer.start();
    }

    std::string LastMessage() const { return m_lastMessage; }

private:
    void Shoot(QWidget& widget, const QString& what) {
        ++m_shots;
        m_shooter.Save(widget.grab(), "connect-" + std::to_string(m_shots) + "-" + Slug(what));
    }

    void AnswerBox() {
        ShootDialling();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (m_answered == box)
                return;
            m_answered = box;
            Settle();
            Shoot(*box, box->text());
            m_lastMessage = box->text().toStdString();
            QAbstractButton* button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
        }
    }

    // The dial dialog ends by itself once the line is up; each state it shows is kept.
    void ShootDialling() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("dialog218"))
            return;
        auto* state = Control<QLabel>(*dialog, 1087);
        if (state && state->text() != m_dialState) {
            m_dialState = state->text();
            Shoot(*dialog, QStringLiteral("dial ") + m_dialState);
        }
    }

    void LookForDialog() {
        auto* dialog = qobject_cast<CConnectDialog*>(QApplication::activeModalWidget());
        if (!dialog || m_clicked)
            return;
        Walk(*dialog);
    }

    // Types what is missing, presses "&Collegati" and keeps a picture of each
    // phase the status text goes through until the dialog ends.
    void Walk(CConnectDialog& dialog) {
        auto* password = Control<QLineEdit>(dialog, 1000);
        auto* status = Control<QLabel>(dialog, 1034);
        auto* connect = Control<QPushButton>(dialog, 3);
        if (!password || !status || !connect)
            return;
        if (password->text().isEmpty())
            password->setText(QString::fromStdString(m_password));
        Settle();
        Shoot(dialog, status->text());
        m_clicked = true;
        connect->click();
        QString shown;
        const QDeadlineTimer deadline(AttemptLimitMs);
        while (dialog.isVisible() && !deadline.hasExpired()) {
            if (status->text() != shown) {
                shown = status->text();
                Shoot(dialog, shown);
            }
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (dialog.isVisible())
            Control<QPushButton>(dialog, 2)->click();
    }

    TourShooter& m_shooter;
    std::string m_password;
    QTimer m_boxTimer;
    QTimer m_dialogTimer;
    // Null once the box is gone, so a later box at the same address is new.
    QPointer<QMessageBox> m_answered;
    std::string m_lastMessage;
    QString m_dialState;
    int m_shots = 0;
    bool m_clicked = false;
};

} // namespace

bool TourConnection(CMainFrame& frame, TourShooter& shooter, const std::string& password, std::string& reason,
                    const std::function<bool(TourShooter&, std::string& reason)>& online) {
    std::string lastMessage;
    {
        ModalWalker walker(shooter, password);
        frame.Action(cmd::Connect)->trigger();
        lastMessage = walker.LastMessage();
    }
    MainFrameCore& core = frame.Core();
    core.UpdateIdle();
    Settle();
    if (!core.Indicators().Online()) {
        reason = "not connected to the service";
        if (!lastMessage.empty())
            reason += ": " + lastMessage;
        return false;
    }
    shooter.Save(frame.grab(), "main-connected");
    shooter.Save(frame.statusBar()->grab(), "statusbar-connected");
    const bool walked = !online || online(shooter, reason);

    frame.Action(cmd::Disconnect)->trigger();
    core.UpdateIdle();
    Settle();
    shooter.Save(frame.statusBar()->grab(), "statusbar-disconnected");
    return walked;
}

} // namespace vnt

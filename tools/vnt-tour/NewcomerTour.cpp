#include "NewcomerTour.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "TourShooter.h"
#include "TourWait.h"
#include "app/ui/ActivityRegistration.h"
#include "app/ui/CActivityWindow.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/WindowListMenu.h"
#include "client/Client.h"
#include "client/ServiceWindows.h"
#include "dialogs/ui/CRegistrationSheet.h"
#include "forum/OForumMessage.h"
#include "forum/ui/ForumRegistration.h"
#include "net/ui/CConnectDialog.h"
#include "platform/CommandIds.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// Long enough for a local service and the emulated modem's call.
constexpr int StepLimitMs = 30000;

// What the newcomer types into the registration sheet.
struct Newcomer {
    std::string user;
    std::string password = "benvenuto";
    std::string newPassword = "nuovapass";
};

// Plays the newcomer at every modal window the first start, the connection
// and the preferences bring up: a script per window kind, looked up by the
// window's object name; each showing is photographed once and answered from
// the event loop (not from inside the timer, whose handler would otherwise
// hold the nested loops the answer opens).
class NewcomerUser {
public:
    using Script = std::function<void(QWidget&)>;

    NewcomerUser(TourShooter& shooter, int& shots) : m_shooter(shooter), m_shots(shots) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }

    void On(const std::string& name, Script script) { m_scripts[name] = std::move(script); }
    // Typed into the connect dialog when its password field is empty.
    void TypePassword(std::string password) { m_password = std::move(password); }
    // Message boxes: the button to press by its text, else the default one.
    void AnswerBoxesWith(const QString& text) { m_boxAnswer = text; }
    const std::string& LastBox() const { return m_lastBox; }

private:
    bool Handled(QWidget* widget) const {
        for (const QPointer<QWidget>& seen : m_handled)
            if (seen == widget)
                return true;
        return false;
    }

    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || Handled(modal))
            return;
        if (modal->objectName() == QLatin1String("dialog218"))
            return; // the modem call ends by itself
        m_handled.emplace_back(modal);
        TourSettle();
        ++m_shots;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_lastBox = FromQString(box->text());
            m_shooter.Save(box->grab(), "newcomer-" + std::to_string(m_shots) + "-message");
            QAbstractButton* press = box->defaultButton();
            for (QAbstractButton* button : box->buttons())
                if (!m_boxAnswer.isEmpty() && button->text().remove(QLatin1Char('&')) == m_boxAnswer)
                    press = button;
            if (!press && !box->buttons().isEmpty())
                press = box->buttons().first();
            if (press)
                QTimer::singleShot(0, press, &QAbstractButton::click);
            return;
        }
        const std::string name = modal->objectName().toStdString();
        if (auto* connect = qobject_cast<CConnectDialog*>(modal))
            if (auto* password = TourControl<QLineEdit>(*connect, 1000);
                password && password->text().isEmpty())
                password->setText(ToQString(m_password));
        const auto script = m_scripts.find(name);
        if (script != m_scripts.end()) {
            script->second(*modal);
            TourSettle();
        }
        m_shooter.Save(modal->grab(),
                       "newcomer-" + std::to_string(m_shots) + "-" + (name.empty() ? "dialog" : name));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QTimer::singleShot(0, dialog, [dialog, connect = qobject_cast<CConnectDialog*>(modal)] {
                if (connect) {
                    if (auto* button = TourControl<QPushButton>(*connect, 3))
                        button->click();
                } else {
                    dialog->accept();
                }
            });
    }

    TourShooter& m_shooter;
    QTimer m_timer;
    std::map<std::string, Script> m_scripts;
    std::vector<QPointer<QWidget>> m_handled;
    QString m_boxAnswer;
    std::string m_password;
    std::string m_lastBox;
    int& m_shots; // numbers the pictures across the newcomer's steps
};

void FillRegistration(QWidget& dialog, const Newcomer& newcomer, TourShooter& shooter) {
    auto& sheet = static_cast<CRegistrationSheet&>(dialog);
    const std::vector<std::pair<int, std::string>> fields = {
        {1012, newcomer.user}, {1000, newcomer.password}, {1001, newcomer.password}, {1015, "Via Roma 1"},
        {1011, "Giulia"},      {1013, "Bianchi"},         {1016, "00100"},           {1018, "Roma"},
        {1017, "RM"},          {1020, "30/04/70"},        {1023, "06 1234567"}};
    for (const auto& [id, text] : fields)
        if (auto* edit = TourControl<QLineEdit>(sheet, id))
            edit->setText(ToQString(text));
    for (int id : {1091, 1096, 1099, 1098, 1022, 1002, 1097})
        if (auto* combo = TourControl<QComboBox>(sheet, id))
            combo->setCurrentIndex(0);
    // Both pages are seen as the newcomer fills them.
    TourSettle();
    shooter.Save(sheet.grab(), "newcomer-registration-personal-data");
    sheet.Pages()->setCurrentIndex(1);
}

// The settings of the newcomer's own Windows directory: the local service's
// address only, as the run script writes it for every client.
bool PrepareWindowsDirectory(const std::filesystem::path& windows, std::string& reason) {
    const Directories subscriber = Directories::FromEnvironment("vnt");
    std::error_code error;
    std::filesystem::remove_all(windows, error);
    std::filesystem::create_directories(windows, error);
    if (error) {
        reason = "cannot create " + windows.string() + ": " + error.message();
        return false;
    }
    ProfileFile from(subscriber.SettingsFile());
    ProfileFile to(windows / subscriber.SettingsFile().filename());
    for (const char* key : {"TcpipAddr", "AddressPort", "CertificationPort", "UseRAS"}) {
        const std::string value = from.GetString("System", key, "");
        if (!value.empty())
            to.WriteString("System", key, value);
    }
    return true;
}

// Sets VNT_WINDOWS_DIR for the newcomer's client and puts it back after.
class WindowsDirectoryOverride {
public:
    explicit WindowsDirectoryOverride(const std::filesystem::path& windows) {
        if (const char* old = std::getenv("VNT_WINDOWS_DIR"))
            m_old = old;
        setenv("VNT_WINDOWS_DIR", windows.c_str(), 1);
    }
    ~WindowsDirectoryOverride() {
        if (m_old)
            setenv("VNT_WINDOWS_DIR", m_old->c_str(), 1);
        else
            unsetenv("VNT_WINDOWS_DIR");
    }
    WindowsDirectoryOverride(const WindowsDirectoryOverride&) = delete;
    WindowsDirectoryOverride& operator=(const WindowsDirectoryOverride&) = delete;

private:
    std::optional<std::string> m_old;
};

bool Fail(TourResult& result, const std::string& why) {
    if (result.reason.empty())
        result.reason = "newcomer: " + why;
    return false;
}

bool ShowActivityWithAQueuedMessage(ServiceWindows& windows, CMainFrame& frame, TourShooter& shooter,
                                    TourResult& result) {
    OForumMessage message;
    message.date = "05/01/27 10:00";
    message.recipient = "tutti";
    message.sender = "ospite";
    message.subject = "Prime impressioni";
    message.text = "Scritto senza linea.\r\n";
    message.forum = "VACANZE";
    const bool queued = windows.Forums().Outbox().Save(message);
    QMenu* menu = WindowMenuOf(frame);
    if (menu)
        for (QAction* action : menu->actions())
            if (action->text() == ToQString(ActivityRegistration::MenuText))
                action->trigger();
    auto* activity = frame.findChild<CActivityWindow*>();
    if (!activity)
        return Fail(result, "the activity window did not open");
    activity->Refresh();
    TourWaitFor([] { return true; });
    // A window of its own beside the frame.
    shooter.Save(activity->grab(), "newcomer-activity");
    // The queued message goes again, so the subscriber's tour starts from an empty outbox.
    QTreeWidget& list = *activity->List();
    for (int row = 0; queued && row < list.topLevelItemCount(); ++row)
        if (list.topLevelItem(row)->text(1).endsWith(ToQString(message.subject))) {
            list.setCurrentItem(list.topLevelItem(row));
            activity->RemoveButton()->click();
            break;
        }
    return true;
}

} // namespace

void RunNewcomerTour(const std::filesystem::path& folder, TourResult& result) {
    TourShooter shooter(folder, result);
    const std::filesystem::path windows = folder.parent_path() / "newcomer-windows";
    std::string reason;
    if (!PrepareWindowsDirectory(windows, reason)) {
        Fail(result, reason);
        return;
    }
    int shots = 0;
    Newcomer newcomer;
    // A name the service has not seen in earlier tours.
    newcomer.user = "ospite" + std::to_string(std::time(nullptr) % 100000000);

    WindowsDirectoryOverride override(windows);
    Client client;
    if (!client.Start(false)) {
        Fail(result, "the client did not start");
        return;
    }
    CMainFrame& frame = *client.Run().Frame();
    frame.show();
    frame.Core().UpdateIdle();
    TourSettle();
    shooter.Save(frame.grab(), "newcomer-0-first-run");

    {
        NewcomerUser user(shooter, shots);
        // "Sei già abbonato?": not yet, the registration follows.
        user.AnswerBoxesWith(QStringLiteral("No"));
        user.On("registrationSheet",
                [&newcomer, &shooter](QWidget& sheet) { FillRegistration(sheet, newcomer, shooter); });
        user.TypePassword(newcomer.password);
        frame.Action(cmd::Connect)->trigger();
        const QDeadlineTimer deadline(StepLimitMs);
        while (!frame.Core().Indicators().Online() && !deadline.hasExpired() &&
               QApplication::activeModalWidget())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        frame.Core().UpdateIdle();
        TourSettle();
        if (!frame.Core().Indicators().Online()) {
            Fail(result, "not connected as " + newcomer.user +
                             (user.LastBox().empty() ? std::string() : ": " + user.LastBox()));
            return;
        }
    }
    // The main form and the primary services arrive after the certification.
    TourWaitFor([&frame] { return frame.MdiArea()->subWindowList().size() > 2; });
    shooter.Save(frame.grab(), "newcomer-connected");
    shooter.Save(frame.statusBar()->grab(), "newcomer-statusbar-connected");

    {
        NewcomerUser user(shooter, shots);
        user.On("dialog119", [](QWidget& dialog) {
            // Keeps the password from now on.
            if (auto* save = TourControl<QCheckBox>(dialog, 1019))
                save->setChecked(true);
        });
        user.On("dialog146", [&newcomer](QWidget& dialog) {
            for (int id : {1000, 1001})
                if (auto* edit = TourControl<QLineEdit>(dialog, id))
                    edit->setText(ToQString(newcomer.newPassword));
        });
        for (std::uint32_t command : {cmd::GeneralPreferences, cmd::MailPreferences, cmd::ChangePassword})
            frame.Core().OnCommand(command);
        // The service's word on the change comes as a message box.
        const bool answered = TourWaitFor([&user] { return !user.LastBox().empty(); });
        TourWaitFor([] { return !QApplication::activeModalWidget(); });
        if (!answered)
            Fail(result, "no answer to the password change");
    }

    auto* services = dynamic_cast<ServiceWindows*>(client.Run().Windows());
    {
        NewcomerUser user(shooter, shots); // the download manager may ask first
        frame.Action(cmd::Disconnect)->trigger();
        frame.Core().UpdateIdle();
        TourSettle();
    }
    if (services)
        ShowActivityWithAQueuedMessage(*services, frame, shooter, result);
    else
        Fail(result, "no service windows");
}

} // namespace vnt

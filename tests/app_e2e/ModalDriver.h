#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vnt::testing {

// Plays the user at modal dialogs: when a dialog of a named template comes
// up, its script runs once for that showing, and the names are recorded in
// the order they appeared. A dialog left up for seconds is cancelled.
class ModalDriver {
public:
    ModalDriver() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }
    // name: the dialog's object name ("dialog146").
    void On(const std::string& name, std::function<void(QWidget&)> act) { m_scripts[name] = std::move(act); }
    const std::vector<std::string>& Seen() const { return m_seen; }

private:
    void Look() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (dialog == m_last) {
            // A script that did not close its dialog must not hang the test.
            if (m_shownFor.elapsed() > StuckMs)
                if (auto* stuck = qobject_cast<QDialog*>(dialog))
                    stuck->reject();
            return;
        }
        m_last = dialog;
        m_shownFor.start();
        const std::string name = dialog->objectName().toStdString();
        m_seen.push_back(name);
        const auto script = m_scripts.find(name);
        if (script != m_scripts.end())
            script->second(*dialog);
        // A dialog shown again later is a new showing.
        QObject::connect(dialog, &QObject::destroyed, [this, dialog] {
            if (m_last == dialog)
                m_last = nullptr;
        });
    }

    static constexpr int StuckMs = 5000;
    QTimer m_timer;
    QElapsedTimer m_shownFor;
    QWidget* m_last = nullptr;
    std::map<std::string, std::function<void(QWidget&)>> m_scripts;
    std::vector<std::string> m_seen;
};

} // namespace vnt::testing

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace vnt::test {

// Plays the user at the modal dialogs that come up, one step per dialog, in
// order: a step gets the dialog in front and answers whether it was its own.
class ModalPlayer {
public:
    using Step = std::function<bool(QWidget&)>;

    ModalPlayer() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_last && !m_steps.empty() && m_steps.front()(*modal)) {
                m_steps.pop_front();
                ++played;
            }
            m_last = modal;
        });
        m_timer.start();
    }
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    bool Done() const { return m_steps.empty(); }
    int played = 0;

private:
    QTimer m_timer;
    std::deque<Step> m_steps;
    QWidget* m_last = nullptr;
};

template <typename Dialog> Dialog* As(QWidget& widget) {
    return qobject_cast<Dialog*>(&widget);
}

} // namespace vnt::test

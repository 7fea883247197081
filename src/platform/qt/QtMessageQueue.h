#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/MessageQueue.h"
#include "platform/SocketSelection.h"
#include "platform/WindowRegistry.h"
#include "platform/qt/GlibReadWatch.h"

class QTimer;

namespace vnt {

// The application's MessageQueue on the Qt event loop of the one UI thread.
// Posted messages travel as events to this object and arrive in posting order;
// each window timer is a QTimer; asynchronous select watches fds with socket
// notifiers, read readiness with a glib source of its own where Qt runs on
// glib (deselect a socket before closing it). Read notices are handled
// from the notifier's own activation, with no event posted in between. The idle handler runs when
// the loop is about to block after something happened, once per batch; read notices alone,
// one per frame of a transfer, call for it at most once per ReadIdleInterval.
// Create it after the application object, whose event dispatcher it watches.
class QtMessageQueue final : public QObject, public MessageQueue {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds ReadIdleInterval{100};

    explicit QtMessageQueue(QObject* parent = nullptr);
    ~QtMessageQueue() override;

    WindowHandle Register(MessageTarget& target) override;
    void Unregister(WindowHandle window) override;
    bool IsWindow(WindowHandle window) const override;
    bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
              std::intptr_t lParam) override;
    std::intptr_t Send(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) override;
    void SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(WindowHandle window, std::uint32_t id) override;
    void AsyncSelect(int fd, WindowHandle window, std::uint32_t message, std::uint32_t events) override;
    void SetIdleHandler(std::function<void()> onIdle) override;
    void NoteSocketRead(int fd, long got, int error) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Notifier;
    struct Selection : SocketSelection {
        std::uint64_t id = 0; // notifications of an earlier selection are dropped
        // Read readiness comes from glib directly where Qt runs on glib.
        std::unique_ptr<GlibReadWatch> glibReader;
        Notifier* reader = nullptr;
        Notifier* writer = nullptr;
        bool reading = false; // a read notice is being handled
        // The last reported read found data: the next readiness goes to the
        // reader unlooked-at, and its read meets the end if that is what it is.
        bool readFoundData = false;
    };

    std::intptr_t Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam);
    void PostSocket(int fd, Selection& selection, std::uint32_t event, int error);
    static void ReadReady(void* queue, int fd);
    void OnReadable(int fd);
    static void SetReaderEnabled(Selection& selection, bool enabled);
    static bool ReaderEnabled(const Selection& selection);
    void DeliverRead(int fd, Selection& selection);
    void OnWritable(int fd);
    void UpdateNotifiers(Selection& selection);
    void DropSelection(int fd);
    void OnAboutToBlock();
    void RunIdle();

    WindowRegistry m_windows;
    std::map<std::pair<WindowHandle, std::uint32_t>, QTimer*> m_timers;
    std::map<int, Selection> m_selections;
    std::uint64_t m_nextSelectionId = 1;
    bool m_glibReads = false;
    std::function<void()> m_idle;
    bool m_idleDue = true;
    bool m_readSinceIdle = false;
    bool m_inIdle = false;
    std::chrono::steady_clock::time_point m_lastIdle{};
    // Wakes the loop for an idle pass that read notices left for later.
    QTimer* m_idleLater = nullptr;
};

} // namespace vnt

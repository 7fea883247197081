#include "platform/qt/QtMessageQueue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/SocketReadiness.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

constexpr auto PostedMessageType = static_cast<QEvent::Type>(QEvent::User + 0x564E);
constexpr std::uint32_t MinimumTimerPeriod = 10;

// One posted window message. Socket notifications also name their fd, event
// and selection so delivery can clear the pending mark or drop a stale one.
class PostedMessage final : public QEvent {
public:
    PostedMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(PostedMessageType), window(window), message(message), wParam(wParam), lParam(lParam) {}
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    int fd = -1;
    std::uint32_t event = 0;
    std::uint64_t selection = 0;
};

// Input that can change what commands are enabled counts as activity for idle.
bool IsUserActivity(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// A socket notifier whose activation calls the queue directly, without the
// two signals Qt emits for every activation (one per frame of a transfer).
class QtMessageQueue::Notifier final : public QSocketNotifier {
public:
    using Handler = void (QtMessageQueue::*)(int);
    Notifier(int fd, Type type, QtMessageQueue& queue, Handler handler)
        : QSocketNotifier(fd, type, &queue), m_queue(queue), m_handler(handler), m_fd(fd) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::SockAct)
            return QSocketNotifier::event(event);
        (m_queue.*m_handler)(m_fd);
        return true;
    }

private:
    QtMessageQueue& m_queue;
    Handler m_handler;
    int m_fd;
};

QtMessageQueue::QtMessageQueue(QObject* parent) : QObject(parent) {
    m_idleLater = new QTimer(this);
    m_idleLater->setSingleShot(true);
    m_idleLater->setTimerType(Qt::PreciseTimer);
    m_glibReads = GlibReadWatch::Available();
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &QtMessageQueue::OnAboutToBlock);
    if (auto* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QtMessageQueue::~QtMessageQueue() {
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // Timers and notifiers are our children and go with us.
}

WindowHandle QtMessageQueue::Register(MessageTarget& target) {
    return m_windows.Register(target);
}

void QtMessageQueue::Unregister(WindowHandle window) {
    m_windows.Unregister(window);
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == window) {
            it->second->stop();
            it->second->deleteLater();
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<int> sockets;
    for (const auto& [fd, selection] : m_selections)
        if (selection.window == window)
            sockets.push_back(fd);
    for (int fd : sockets)
        DropSelection(fd);
}

bool QtMessageQueue::IsWindow(WindowHandle window) const {
    return m_windows.Contains(window);
}

bool QtMessageQueue::Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    if (!IsWindow(window))
        return false;
    QCoreApplication::postEvent(this, new PostedMessage(window, message, wParam, lParam));
    return true;
}

std::intptr_t QtMessageQueue::Send(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    return Deliver(window, message, wParam, lParam);
}

std::intptr_t QtMessageQueue::Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    MessageTarget* const target = m_windows.Find(window);
    if (!target)
        return 0;
    m_idleDue = true;
    return target->HandleMessage(message, wParam, lParam);
}

bool QtMessageQueue::event(QEvent* event) {
    if (event->type() != PostedMessageType)
        return QObject::event(event);
    const auto* posted = static_cast<PostedMessage*>(event);
    if (posted->fd >= 0) {
        const auto found = m_selections.find(posted->fd);
        if (found == m_selections.end() || found->second.id != posted->selection)
            return true; // deselected meanwhile
        Selection& selection = found->second;
        selection.pending &= ~posted->event;
        // Read readiness is looked at again only once this notice is handled.
        if (posted->event == msg::FD_READ)
            UpdateNotifiers(selection);
    }
    Deliver(posted->window, posted->message, posted->wParam, posted->lParam);
    return true;
}

bool QtMessageQueue::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserActivity(event->type()))
        m_idleDue = true;
    return QObject::eventFilter(watched, event);
}

void QtMessageQueue::SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) {
    if (!IsWindow(window))
        return;
    QTimer*& timer = m_timers[{window, id}];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, window, id] { Deliver(window, msg::WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(std::max(periodMs, MinimumTimerPeriod)));
}

void QtMessageQueue::KillTimer(WindowHandle window, std::uint32_t id) {
    const auto found = m_timers.find({window, id});
    if (found == m_timers.end())
        return;
    // The handler of this very timer may be the caller: delete it later.
    found->second->stop();
    found->second->deleteLater();
    m_timers.erase(found);
}

void QtMessageQueue::SetIdleHandler(std::function<void()> onIdle) {
    m_idle = std::move(onIdle);
}

void QtMessageQueue::OnAboutToBlock() {
    if (m_inIdle || !m_idle)
        return;
    if (m_idleDue) {
        RunIdle();
        return;
    }
    if (!m_readSinceIdle)
        return;
    // Only reads happened: a transfer has one per frame, and enabling every
    // command once per frame costs about as much as receiving the frames.
    const auto due = m_lastIdle + ReadIdleInterval;
    const auto now = std::chrono::steady_clock::now();
    if (now >= due) {
        RunIdle();
        return;
    }
    if (!m_idleLater->isActive())
        m_idleLater->start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
}

void QtMessageQueue::RunIdle() {
    m_idleDue = false;
    m_readSinceIdle = false;
    m_idleLater->stop();
    m_inIdle = true;
    m_idle();
    m_inIdle = false;
    m_lastIdle = std::chrono::steady_clock::now();
}

void QtMessageQueue::AsyncSelect(int fd, WindowHandle window, std::uint32_t message, std::uint32_t events) {
    if (events == 0 || !IsWindow(window)) {
        DropSelection(fd);
        return;
    }
    auto [found, inserted] = m_selections.try_emplace(fd);
    Selection& selection = found->second;
    if (inserted) {
        selection.id = m_nextSelectionId++;
        if (m_glibReads)
            selection.glibReader = std::make_unique<GlibReadWatch>(fd, &QtMessageQueue::ReadReady, this);
        else
            selection.reader = new Notifier(fd, QSocketNotifier::Read, *this, &QtMessageQueue::OnReadable);
        selection.writer = new Notifier(fd, QSocketNotifier::Write, *this, &QtMessageQueue::OnWritable);
    }
    selection.Select(window, message, events);
    UpdateNotifiers(selection);
}

void QtMessageQueue::DropSelection(int fd) {
    const auto found = m_selections.find(fd);
    if (found == m_selections.end())
        return;
    // Deselecting may happen from inside a notifier's own activation.
    for (Notifier* notifier : {found->second.reader, found->second.writer}) {
        if (!notifier)
            continue;
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    m_selections.erase(found);
}

void QtMessageQueue::UpdateNotifiers(Selection& selection) {
    // Connected sockets are always writable: a write notifier left on spins.
    selection.writer->setEnabled(selection.WantsWrite());
    SetReaderEnabled(selection, selection.WantsRead());
}

void QtMessageQueue::PostSocket(int fd, Selection& selection, std::uint32_t event, int error) {
    if (!selection.MarkPending(event))
        return;
    auto* posted = new PostedMessage(selection.window, selection.message, static_cast<std::uintptr_t>(fd),
                                     msg::MakeSelectLParam(event, static_cast<std::uint32_t>(error)));
    posted->fd = fd;
    posted->event = event;
    posted->selection = selection.id;
    QCoreApplication::postEvent(this, posted);
}

void QtMessageQueue::OnWritable(int fd) {
    const auto found = m_selections.find(fd);
    if (found == m_selections.end())
        return;
    Selection& selection = found->second;
    if (selection.connectArmed) {
        selection.connectArmed = false;
        const int error = ConnectResult(fd);
        PostSocket(fd, selection, msg::FD_CONNECT, error);
        if (error != 0) {
            selection.writeArmed = false;
            selection.closed = true;
        }
    }
    if (selection.writeArmed) {
        selection.writeArmed = false;
        PostSocket(fd, selection, msg::FD_WRITE, 0);
    }
    UpdateNotifiers(selection);
}

// A posted event, and the notifier switched off and on around it, cost system
// calls on every frame of a transfer; the activation is already an event of
// the loop, so the notice is handled here. A handler that runs a nested loop
// while data still waits must not be entered again for the same socket: the
// notifier then rests until the handler returns.
void QtMessageQueue::DeliverRead(int fd, Selection& selection) {
    if (selection.reading) {
        SetReaderEnabled(selection, false);
        return;
    }
    selection.reading = true;
    // Only a read reported during this notice vouches for the next one.
    selection.readFoundData = false;
    const std::uint64_t id = selection.id;
    if (MessageTarget* const target = m_windows.Find(selection.window)) {
        m_readSinceIdle = true;
        target->HandleMessage(selection.message, static_cast<std::uintptr_t>(fd),
                              msg::MakeSelectLParam(msg::FD_READ, 0));
    }
    const auto found = m_selections.find(fd);
    if (found == m_selections.end() || found->second.id != id)
        return; // deselected meanwhile
    found->second.reading = false;
    UpdateNotifiers(found->second);
}

void QtMessageQueue::SetReaderEnabled(Selection& selection, bool enabled) {
    if (selection.glibReader)
        selection.glibReader->SetEnabled(enabled);
    else
        selection.reader->setEnabled(enabled);
}

bool QtMessageQueue::ReaderEnabled(const Selection& selection) {
    return selection.glibReader ? selection.glibReader->IsEnabled() : selection.reader->isEnabled();
}

void QtMessageQueue::ReadReady(void* queue, int fd) {
    static_cast<QtMessageQueue*>(queue)->OnReadable(fd);
}

void QtMessageQueue::OnReadable(int fd) {
    const auto found = m_selections.find(fd);
    if (found == m_selections.end())
        return;
    Selection& selection = found->second;
    // A peek on every readiness costs a system call per frame of a transfer;
    // after a read that found data, the reader's own read tells data from end.
    if (selection.readFoundData && (selection.events & msg::FD_READ) != 0) {
        DeliverRead(fd, selection);
        return;
    }
    const ReadReadiness readiness = PeekReadiness(fd);
    switch (readiness.kind) {
    case ReadReadiness::Kind::Nothing:
        return;
    case ReadReadiness::Kind::Data:
        if ((selection.events & msg::FD_READ) != 0) {
            DeliverRead(fd, selection);
            return;
        }
        SetReaderEnabled(selection, false); // only close wanted: do not spin on the data
        break;
    case ReadReadiness::Kind::Closed:
    case ReadReadiness::Kind::Failed:
        selection.closed = true;
        PostSocket(fd, selection, msg::FD_CLOSE, readiness.error);
        break;
    }
    if (ReaderEnabled(selection))
        UpdateNotifiers(selection);
}

void QtMessageQueue::NoteSocketRead(int fd, long got, int error) {
    const auto found = m_selections.find(fd);
    if (found == m_selections.end())
        return;
    Selection& selection = found->second;
    selection.readFoundData = got > 0;
    // Before the connect's outcome a failed read says nothing about the connection.
    if (got > 0 || selection.closed || selection.connectArmed)
        return;
    if (got < 0 && (error == EAGAIN || error == EWOULDBLOCK || error == EINTR))
        return;
    selection.closed = true;
    PostSocket(fd, selection, msg::FD_CLOSE, got == 0 ? 0 : error);
    UpdateNotifiers(selection);
}

} // namespace vnt

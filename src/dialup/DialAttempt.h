#pragma once

#include <cstdint>
#include <string>

#include "dialup/RasTypes.h"
#include "platform/MessageQueue.h"

namespace vnt {

class OSettings;
class Prompts;
class RemoteAccess;
struct DialUpSettings;

// The dial dialog without its widgets: keeps the phonebook entry up to date,
// places the call, follows the states the notifier posts and ends with the
// line up (its connection handle kept for hanging up) or failed. Cancel hangs
// up. Registers itself as the dialog's window for the notifier's messages.
class DialAttempt final : public MessageTarget {
public:
    enum class Outcome { Running, Connected, Failed };
    static constexpr const char* InitialText = "Chiamata in corso...";

    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnStatusText(const std::string& text) = 0;
        virtual void OnFinished(Outcome outcome) = 0;
    };

    struct Services {
        MessageQueue& queue;
        Prompts& prompts;
        RemoteAccess& access;
        const OSettings& settings;
        const DialUpSettings& dialUp;
    };

    explicit DialAttempt(Services services);
    ~DialAttempt() override;
    DialAttempt(const DialAttempt&) = delete;
    DialAttempt& operator=(const DialAttempt&) = delete;

    void SetObserver(Observer* observer) { m_observer = observer; }
    // The dialog opens: the entry, the parameters, the call.
    void Start();
    // "Annulla": hangs up and fails.
    void Cancel();

    Outcome GetOutcome() const { return m_outcome; }
    bool Finished() const { return m_outcome != Outcome::Running; }
    const std::string& StatusText() const { return m_status; }
    WindowHandle Handle() const { return m_window; }
    // The line once connected; the caller hangs it up through the layer.
    ras::ConnectionHandle Connection() const { return m_connection; }

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void OnDialEvent(unsigned state, int error);
    void ShowError(int error, const char* undefinedText, bool stopIcon);
    void Finish(Outcome outcome);

    Services m_services;
    Observer* m_observer = nullptr;
    WindowHandle m_window = NoWindow;
    ras::ConnectionHandle m_connection = ras::NoConnection;
    std::string m_status = InitialText;
    Outcome m_outcome = Outcome::Running;
};

} // namespace vnt

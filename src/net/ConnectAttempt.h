#pragma once

#include <cstdint>
#include <string>

#include "net/NetContext.h"

namespace vnt {

class OCommunicationChannel;

// The connect dialog without its widgets: one attempt to reach the service,
// driven by the dialog's phase messages (WM_USER+10..13) and the socket
// notifications relayed to the channel while it runs. The Qt dialog and the
// console both wrap it; it ends Certified, Failed or Cancelled exactly once.
class ConnectAttempt : public MessageTarget {
public:
    enum class Outcome { Idle, Running, Certified, Failed, Cancelled };

    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnStatusText(const std::string& text) = 0;
        virtual void OnFinished(Outcome outcome) = 0;
    };

    static constexpr std::size_t MaxUserName = 20;
    static constexpr std::size_t MaxPassword = 15;
    static constexpr const char* PromptText = "Specifica il tuo nome d'utente e la tua password";
    static constexpr const char* StartingText = "Inizio connessione con Varneta";
    static constexpr const char* SearchingText = "Ricerca del server";
    static constexpr const char* CertifyingText = "Certificazione del chiamante";

    ConnectAttempt(OCommunicationChannel& channel, NetContext& net, Observer* observer = nullptr);
    ~ConnectAttempt() override;
    ConnectAttempt(const ConnectAttempt&) = delete;
    ConnectAttempt& operator=(const ConnectAttempt&) = delete;

    WindowHandle Window() const { return m_window; }
    // "&Collegati": checks the lengths, copies the credentials into the store
    // and starts connecting. False (nothing started) when a field is too long.
    // Whether the password is kept is the preferences' choice, not the dialog's.
    bool Start(const std::string& userName, const std::string& password);
    // "&Annulla": ends the attempt and closes what it had opened.
    void Cancel();

    Outcome GetOutcome() const { return m_outcome; }
    bool Finished() const { return m_outcome != Outcome::Idle && m_outcome != Outcome::Running; }
    const std::string& StatusText() const { return m_status; }

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void SetStatus(const std::string& text);
    void Finish(Outcome outcome);

    OCommunicationChannel& m_channel;
    NetContext& m_net;
    Observer* m_observer;
    WindowHandle m_window = NoWindow;
    Outcome m_outcome = Outcome::Idle;
    std::string m_status = PromptText;
};

} // namespace vnt

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppChannel.h"
#include "app/CommandInterpreter.h"
#include "app/DocumentTemplates.h"
#include "platform/MessageQueue.h"
#include "platform/TimerIds.h"

namespace vnt {

class CDocTemplate;
class CDocument;
class ChannelRequest;
class Directories;
class MainFrameCore;
class OSettings;
class Prompts;

// The objects the application works with, created in main (or by a test);
// each outlives the application object.
struct ClientAppServices {
    Directories& directories;
    OSettings& settings;
    Prompts& prompts;
    MessageQueue& queue;
    CommandInterpreter& interpreter;
};

// The start-up steps that reach outside the shell. An empty phonebook hook
// means there is no library to load; the other two must be given.
struct StartupHooks {
    std::function<bool()> loadPhonebookLibrary;
    std::function<void()> releasePhonebookLibrary;
    std::function<std::unique_ptr<AppChannel>()> createChannel;
    // Creates and shows the main frame; null when it cannot be created.
    std::function<MainFrameCore*()> createMainFrame;
};

// The application object without its widgets: runs the start-up sequence,
// owns the one channel, keeps the executing request and hands received
// command texts to the interpreter. One per run, created in main.
class CClientApp {
public:
    explicit CClientApp(ClientAppServices services);
    ~CClientApp();
    CClientApp(const CClientApp&) = delete;
    CClientApp& operator=(const CClientApp&) = delete;

    // The start-up sequence; false when the program must not start (the
    // user has been told why).
    bool InitInstance(StartupHooks hooks);
    int ExitInstance();
    // Idle processing: the channel's idle hook, then the frame's enabling.
    void OnIdle();

    // Command 101 for the answer held under handle: that request becomes the
    // executing one and its command text goes to the interpreter.
    void RunReceivedCommand(int handle);
    // Command 101 for the executing request already set.
    void RunReceivedCommand();
    // The connection closed: the table was reset, so a script still running
    // must not complete a handle that may be reused.
    void AbandonExecutingRequest();
    // A client script ("GO CINEMA"), run by the same interpreter.
    void RunClientScript(const std::string& script);

    void SetExecutingRequest(ExecutingRequest* request) { m_executingRequest = request; }
    ExecutingRequest* GetExecutingRequest() const { return m_executingRequest; }

    AppChannel* Channel() const { return m_channel.get(); }
    // The main frame gives the channel up when it is destroyed.
    void DestroyChannel();
    MainFrameCore* MainFrame() const { return m_mainFrame; }
    void ForgetMainFrame() { m_mainFrame = nullptr; }

    // Templates registered at start-up, kept in table order: only the window
    // kinds whose documents exist in this build. A template goes to the row of
    // its resource and kind; false when there is none (or it is taken).
    bool RegisterDocumentTemplate(CDocTemplate& docTemplate);
    // Before the templates are destroyed.
    void UnregisterDocumentTemplates();
    bool IsTemplateRegistered(DocumentKind kind) const;
    std::size_t RegisteredTemplateCount() const { return m_registeredTemplates.size(); }
    std::vector<CDocTemplate*> DocumentTemplates() const;
    // The first document of the kind's template, or a new visible one; null
    // when the kind has no template or its document cannot open.
    CDocument* GetDocumentOf(DocumentKind kind);

    const std::filesystem::path& ClientDirectory() const { return m_clientDirectory; }
    // The about box's text field: "Client 32 Bit - V. 2.10a".
    static std::string AboutText();

    OSettings& Settings() { return m_services.settings; }
    Prompts& GetPrompts() { return m_services.prompts; }
    MessageQueue& Queue() { return m_services.queue; }
    CommandInterpreter& Interpreter() { return m_services.interpreter; }
    const Directories& GetDirectories() const { return m_services.directories; }

private:
    void RegisterDocumentTemplates();

    ClientAppServices m_services;
    std::function<void()> m_releasePhonebook;
    std::unique_ptr<AppChannel> m_channel;
    MainFrameCore* m_mainFrame = nullptr;
    ExecutingRequest* m_executingRequest = nullptr;
    // The executing request read from the channel; shared with the
    // interpreter's completion, which may come after a newer one replaced it.
    std::shared_ptr<ChannelRequest> m_channelRequest;
    struct RegisteredTemplate {
        std::size_t row;
        CDocTemplate* docTemplate;
    };
    std::vector<RegisteredTemplate> m_registeredTemplates;
    std::filesystem::path m_clientDirectory;
};

} // namespace vnt

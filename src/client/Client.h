#pragma once

#include "app/InterpreterSlot.h"
#include "client/ClientRun.h"
#include "client/DialUpClient.h"
#include "client/DialogsClient.h"
#include "client/RecentFilesClient.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "platform/Directories.h"
#include "platform/qt/KeychainSecretStore.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform/qt/QtPrompts.h"
#include "settings/OSettings.h"

namespace vnt {

// The one composition root: every object of the program, each member built
// from those declared before it, over a QApplication that outlives it. The
// program and the screenshot tour each make one.
class Client {
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The start-up sequence; showFrame false leaves the main frame hidden.
    // False when the program must not start.
    bool Start(bool showFrame);
    ClientRun& Run() { return m_run; }
    // "&Apri file..." adds what it opens here.
    RecentFilesClient& RecentFiles() { return m_recentFiles; }

private:
    // The viewers' browser preferences and recent files, whose dialogs and
    // menu live above the viewers' floor.
    void ConnectViewers();

    Directories m_directories;
    KeychainSecretStore m_secrets;
    OSettings m_settings;
    QtMessageQueue m_queue;
    QtPrompts m_prompts;
    // The vocabulary is read as the application object is built; one parser
    // serves every script.
    OVocabulary m_vocabulary;
    OCommandParser m_parser;
    // The script executor takes its place once the main frame is there.
    InterpreterSlot m_interpreter;
    // The modem call before connecting, and the connection preferences.
    DialUpClient m_dialUp;
    // Preferences, password, registration and the first start.
    DialogsClient m_dialogs;
    RecentFilesClient m_recentFiles;
    ClientRun m_run;
};

} // namespace vnt

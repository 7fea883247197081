/*
 * Surrounds a real script executor, parser and request table with fakes, so a test can run a
 * script and then read what it did. Run and RunAnswer feed the executor; server commands end up in
 * TableSender, and calls on rooms, documents and the client in the matching fakes. The sender, the
 * client and the documents append to one shared EventLog, which makes their order comparable. The
 * parts hold references to each other, so the fixture's members depend on their order of
 * declaration.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestVocabulary.h"
#include "app/SettingsConnection.h"
#include "settings/OSettings.h"
#include "forms/run/ClientServices.h"
#include "forms/script/CommandSender.h"
#include "forms/model/ControlWindow.h"
#include "forms/run/DocumentOperations.h"
#include "forms/model/OForm.h"
#include "forms/run/RoomHost.h"
#include "forms/run/ScriptExecutor.h"
#include "forms/run/TargetDocuments.h"
#include "forms/script/WordCompare.h"
#include "net/NetContext.h"
#include "net/ORequestTable.h"
#include "platform/Directories.h"
#include "platform/Document.h"
#include "platform/PolledMessageQueue.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {

// What happened, in order, across the fakes: lets a test assert that the
// answer was completed before the collected commands went out, or that a
// queued script ran after the first one.
using EventLog = std::vector<std::string>;

// Sends through a real request table, as the channel would create requests:
// a checked name is refused while one of its code is still taken.
class TableSender final : public CommandSender {
public:
    // Keeps references only; the table and the log must outlive the sender.
    TableSender(ORequestTable& table, EventLog& log) : m_table(table), m_log(log) {}

    bool Send(const ServerRequest& request) override {
        const int handle = m_table.Create(request.name);
        // A negative handle means that the table refused the name. The request then leaves no
        // trace in sent or in the log, and the caller sees false.
        if (handle < 0)
            return false;
        ORequest& entry = m_table.Get(static_cast<unsigned>(handle));
        entry.AddCommand(request.command);
        for (const RequestData& data : request.data)
            entry.AddData(data.bytes.data(), data.bytes.size(), data.tag);
        entry.Prepare(request.waitsForAnswer, 0, NoWindow);
        // Nothing in this class takes the entry any further, so its handle stays taken until it is
        // reset, for example by ReleaseAll. A second request with the same checked name is refused
        // until then.
        entry.SetState(ORequest::Queued);
        // A copy of its own, so a test can still read the request after its table entry has been
        // reset.
        sent.push_back(request);
        m_log.push_back("send:" + request.command);
        return true;
    }
    // Gives back every handle, as if every answer had arrived.
    void ReleaseAll() {
        // Only the table is reset. The sent list keeps growing, so requests from before and after
        // the release appear in it together.
        for (unsigned handle = 1; handle < ORequestTable::Size; ++handle)
            m_table.Get(handle).Reset();
    }

    std::vector<ServerRequest> sent;

private:
    ORequestTable& m_table;
    EventLog& m_log;
};

// A control's window with what the user typed or chose.
class FakeWindow final : public ControlWindow {
public:
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }
    // Face and height are kept as one string to compare, such as Arial:12.
    void SetFont(const std::string& face, int height) override { font = face + ":" + std::to_string(height); }
    void Show(bool visible) override { shown = visible; }
    // The parameter hides the member of the same name; without this-> the line would assign the
    // parameter to itself.
    void Enable(bool enabled) override { this->enabled = enabled; }
    void SetFocus() override { ++focusCount; }
    void AddEntry(const ListEntry& entry) override { entries.push_back(entry); }
    std::optional<ListEntry> SelectedEntry() const override {
        // The test sets the index itself, and it may be stale: with two entries, 2 counts as no
        // selection rather than reading past the end.
        if (!selected || *selected >= entries.size())
            return std::nullopt;
        return entries[*selected];
    }
    // Empties the content and the user's choice. Font, visibility, enabled state, focus count and
    // shown items stay as they were.
    void Clear() override {
        text.clear();
        entries.clear();
        selected.reset();
        check = 0;
    }
    void SetCheck(int state) override { check = state; }
    int GetCheck() const override { return check; }
    void ShowItem(std::uint32_t itemNumber) override { items.push_back(itemNumber); }

    std::string text;
    std::string font;
    bool shown = true;
    bool enabled = true;
    int focusCount = 0;
    std::vector<ListEntry> entries;
    // Set by the test to stand for the user's choice; the window's own methods only read or clear
    // it.
    std::optional<std::size_t> selected;
    int check = 0;
    std::vector<std::uint32_t> items;
};

// The room's view: a FakeWindow per windowed control, found by control name.
class FakeParent final : public ControlParent {
public:
    // The caller gets ownership, and only a plain pointer with the control's name stays here. That
    // pointer is valid as long as the control keeps its window, so windows must not be used after
    // their form is gone.
    std::unique_ptr<ControlWindow> CreateControlWindow(OFormControl& control) override {
        auto window = std::make_unique<FakeWindow>();
        windows.emplace_back(control.Name(), window.get());
        return window;
    }
    // Names match without regard to case, and the window created first wins when two share a name.
    FakeWindow* Find(std::string_view name) const {
        for (const auto& [controlName, window] : windows)
            if (EqualsNoCase(controlName, name))
                return window;
        return nullptr;
    }
    std::vector<std::pair<std::string, FakeWindow*>> windows;
};

class FakeRoom final : public CDocument, public RoomDocument {
public:
    explicit FakeRoom(std::unique_ptr<OForm> owned) : form(std::move(owned)) {}
    OForm* Form() override { return form.get(); }
    // Only notes the wish. The room stays in FakeRooms with its form, so a test can look at both
    // afterwards, and a search by name still finds it.
    void CloseRoom() override { closeRequested = true; }

    std::unique_ptr<OForm> form;
    bool closeRequested = false;
};

class FakeRooms final : public RoomHost {
public:
    CDocument* OpenRoom(std::unique_ptr<OForm> form) override {
        // Rooms are held by pointer, so the address returned here stays valid when the vector
        // grows.
        rooms.push_back(std::make_unique<FakeRoom>(std::move(form)));
        return rooms.back().get();
    }
    CDocument* FindRoomByName(std::string_view name) override {
        // The oldest room with the name is returned. A room may have been opened without a form,
        // hence the test before its name is read.
        for (const auto& room : rooms)
            if (room->form && EqualsNoCase(room->form->Name(), name))
                return room.get();
        return nullptr;
    }
    CDocument* FindMainFormRoom() override { return FindRoomByName("MAIN_FORM"); }
    // Windows for every control of the room, as its view would make them.
    FakeParent& Show(std::size_t index) {
        parents.push_back(std::make_unique<FakeParent>());
        // An index without a room throws through at() instead of reading past the end. The parent
        // is stored in parents, so the returned reference survives later calls.
        rooms.at(index)->form->CreateControls(*parents.back());
        return *parents.back();
    }

    std::vector<std::unique_ptr<FakeRoom>> rooms;
    std::vector<std::unique_ptr<FakeParent>> parents;
};

class FakeMailbox final : public CDocument, public MailboxDocument {
public:
    explicit FakeMailbox(EventLog& log) : m_log(log) {}
    void AddServerMail(std::int32_t number, char kind, const std::string& sender, const std::string& date,
                       const std::string& subject, std::int32_t size) override {
        // Fields are joined by colons in the order number, kind, sender, date, subject, size;
        // number 5, kind R and size 120 give mail:5:R:sender:date:subject:120.
        m_log.push_back("mail:" + std::to_string(number) + ":" + std::string(1, kind) + ":" + sender + ":" +
                        date + ":" + subject + ":" + std::to_string(size));
    }
    void ShowServerMail(std::int32_t number, const std::string& attachment,
                        const std::string& text) override {
        m_log.push_back("showmail:" + std::to_string(number) + ":" + attachment + ":" + text);
    }
    // Only the text reaches the log, so a test cannot check the other arguments through this fake.
    void StoreIncomingMail(char, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string& text) override {
        m_log.push_back("storemail:" + text);
    }

private:
    EventLog& m_log;
};

// Services and news differ only by their prefix in the log; the third and fourth arguments are
// dropped.
class FakePrimary final : public CDocument, public PrimaryServicesDocument {
public:
    explicit FakePrimary(EventLog& log) : m_log(log) {}
    void AddService(const std::string& text, std::int32_t number, std::int32_t, const std::string&) override {
        m_log.push_back("service:" + text + ":" + std::to_string(number));
    }
    void AddNews(const std::string& text, std::int32_t number, std::int32_t, const std::string&) override {
        m_log.push_back("news:" + text + ":" + std::to_string(number));
    }

private:
    EventLog& m_log;
};

class FakeForum final : public CDocument, public ForumDocument {
public:
    // Takes over the record, which FakeDocuments later reads to find the forum by name or number,
    // so it must not be null.
    FakeForum(EventLog& log, std::unique_ptr<OForumInfo> info) : record(std::move(info)), m_log(log) {}
    void AddFileItem(const std::string& text, std::int32_t, std::int32_t, const std::string&) override {
        m_log.push_back("file:" + text);
    }
    void AddArea(const std::string& name, std::int32_t number) override {
        m_log.push_back("area:" + name + ":" + std::to_string(number));
    }
    void AddMessageHeader(const std::string& text, std::int32_t, std::int32_t, std::int32_t) override {
        m_log.push_back("header:" + text);
    }
    void AddDocumentItem(const std::string& text, std::int32_t, std::int32_t, std::int32_t) override {
        m_log.push_back("document:" + text);
    }
    void SetForumNumber(std::int32_t number) override {
        m_log.push_back("forumnumber:" + std::to_string(number));
    }

    std::unique_ptr<OForumInfo> record;

private:
    EventLog& m_log;
};

// The documents of later subsystems, each present only when a test makes it.
class FakeDocuments final : public TargetDocuments {
public:
    explicit FakeDocuments(EventLog& log) : m_log(log) {}

    // Answers for the two kinds that exist at most once. Forums can be several and are found by
    // name or number instead, so asking for that kind here gives null.
    CDocument* GetDocumentOf(TargetKind kind) override {
        if (kind == TargetKind::Mailbox)
            return mailbox.get();
        if (kind == TargetKind::PrimaryServices)
            return primary.get();
        return nullptr;
    }
    // Logs the request but creates nothing: the result is null unless the test has filled mailbox
    // or primary beforehand.
    CDocument* OpenNewDocument(TargetKind kind) override {
        m_log.push_back("open:" + std::to_string(static_cast<int>(kind)));
        return GetDocumentOf(kind);
    }
    // Unlike OpenNewDocument this does create the document, and it writes no log entry; a test
    // looks into forums instead.
    CDocument* OpenForum(std::unique_ptr<OForumInfo> record) override {
        forums.push_back(std::make_unique<FakeForum>(m_log, std::move(record)));
        return forums.back().get();
    }
    CDocument* FindDocumentByName(TargetKind kind, std::string_view name) override {
        if (kind == TargetKind::Forum)
            for (const auto& forum : forums)
                if (EqualsNoCase(forum->record->name, name))
                    return forum.get();
        return nullptr;
    }
    CDocument* FindDocumentByNumber(TargetKind kind, std::int32_t number) override {
        if (kind == TargetKind::Forum)
            for (const auto& forum : forums)
                if (forum->record->forumId == static_cast<std::uint32_t>(number))
                    return forum.get();
        return nullptr;
    }

    std::unique_ptr<FakeMailbox> mailbox;
    std::unique_ptr<FakePrimary> primary;
    std::vector<std::unique_ptr<FakeForum>> forums;

private:
    EventLog& m_log;
};

// Records the application services the actions call; the policy dialog can
// run a script while it is open, as a click in a modal dialog's loop would.
class RecordingClient final : public ClientServices {
public:
    explicit RecordingClient(EventLog& log) : m_log(log) {}
    void ShowForumPolicy(const std::string& text) override {
        // Logged before the nested script runs, so its entries follow the policy entry, as they
        // would with the dialog already on screen.
        m_log.push_back("policy:" + text);
        if (whileModal)
            whileModal();
    }
    void DeliverForumMessage(const ForumMessageFields& fields) override {
        m_log.push_back("forummessage:" + fields.subject + ":" + fields.text);
    }
    // Logs the handle as complete:7 for handle 7, which keeps it apart from the plain completed
    // entry that RunAnswer's callback writes.
    void CompleteRequest(std::int32_t handle) override {
        m_log.push_back("complete:" + std::to_string(handle));
    }
    void ForwardUserQueryAnswer(const std::string& a, const std::string& b) override {
        m_log.push_back("user:" + a + ":" + b);
    }
    void ShowFileInformation(const FileInformation& info) override {
        m_log.push_back("fileinfo:" + info.fileName + ":" + info.description);
    }

    // Empty unless a test sets it; calling an empty std::function throws, hence the check before
    // the call.
    std::function<void()> whileModal;

private:
    EventLog& m_log;
};

// The installed vocabulary plus a few words for codes it leaves out.
inline OVocabulary InterpreterVocabulary() {
    // A copy of the installed entries, so the additions stay in this vocabulary and never reach
    // the file. The file is read again for each fixture.
    std::vector<VocabularyEntry> entries =
        OVocabulary::LoadFile(InstalledVocabularyPath()).vocabulary.Entries();
    entries.push_back({"NEWACTION", 5060, 0, 0});
    entries.push_back({"OLDACTION", 5041, 0, 0});
    entries.push_back({"INERT", 16000, 0, 0});
    entries.push_back({"NOCLASS", 20026, 1, 0});
    entries.push_back({"ODDBLOCK", 21014, 0, 0});
    return MakeVocabulary(std::move(entries));
}

// A script executor wired to fakes, a real request table and a throw-away
// client directory.
class InterpreterFixture : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, whatever the order written here.
    // m_root is the parent of the new windows folder, and the paths after it build on that;
    // connection, which has its initialiser at its declaration, is ready before context refers to
    // it.
    InterpreterFixture()
        : m_root(m_folder.Folder("windows").parent_path()),
          directories(m_root / "windows", m_folder.Folder("client"), "vnt"),
          settings(ProfileFile(m_root / "windows" / "VNT.INI"), nullptr), context{queue, prompts, connection,
                                                                                  connection, directories},
          table(context), sender(table, log), vocabulary(InterpreterVocabulary()), parser(vocabulary),
          client(log), documents(log),
          executor(std::make_unique<ScriptExecutor>(ExecutorServices{
              parser, sender, prompts, &rooms, target, documents, client, directories, {8, 16}, {}})) {}

    ~InterpreterFixture() override {
        // Rooms' forms reach the executor's services when they go.
        rooms.rooms.clear();
        // Left to itself, member destruction would run backwards and take the executor, declared
        // last, before the rooms. Clearing the rooms and then the executor by hand turns that
        // round.
        executor.reset();
    }

    void Run(std::string script) { executor->ExecuteCommands(script); }
    // Runs the script as a server answer with its data blocks, keyed by a byte. The callback logs
    // completed, so its place among the send entries shows whether the answer was finished before
    // the collected commands went out.
    void RunAnswer(std::string script, std::map<std::uint8_t, std::string> blocks = {}) {
        executor->Execute({std::move(script), std::move(blocks), [this] { log.push_back("completed"); }});
    }
    CurrentTarget& Target() { return executor->State().target; }
    // Accepted requests only, in sending order; one refused by the table is missing here.
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> commands;
        for (const ServerRequest& request : sender.sent)
            commands.push_back(request.command);
        return commands;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : prompts.Messages())
            texts.push_back(box.text);
        return texts;
    }
    // The same folder that the constructor handed to Directories as the client directory.
    std::filesystem::path ClientDir() const { return m_root / "client"; }

private:
    // Declared first and so destroyed last: the folder is still there while the other members are
    // torn down.
    TempDirectory m_folder;
    std::filesystem::path m_root;

protected:
    // The sender, the client and the documents keep references to it, so it is declared ahead of
    // them.
    EventLog log;
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    Directories directories;
    OSettings settings;
    SettingsConnection connection{settings};
    NetContext context;
    ORequestTable table;
    TableSender sender;
    OVocabulary vocabulary;
    OCommandParser parser;
    RecordingClient client;
    FakeDocuments documents;
    FakeRooms rooms;
    CurrentTarget target;
    // Declared after everything it is given, because its services refer to the parser, the sender,
    // the rooms and the other members above.
    std::unique_ptr<ScriptExecutor> executor;
};

} // namespace vnt::test

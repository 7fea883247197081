#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "download/DloadListFile.h"
#include "download/ODloadItem.h"
#include "forms/run/DocumentOperations.h"
#include "platform/Document.h"
#include "platform/MessageQueue.h"

namespace vnt {

class CurrentTarget;
class Prompts;

// The download list (kind 4): the entries to fetch in their order of arrival,
// the persistent ones mirrored in dload.ini. The views show the entries (hint
// 100 with the new entry) and fetch them one after another; the list only
// keeps them. Paused from construction until Restart, so the entries loaded
// at start-up wait for a connection. Its window is never closed.
class CDloadDoc final : public CDocument, public DownloadDocument {
public:
    static constexpr const char* Title = "Gestore trasferimenti";
    static constexpr std::intptr_t HintNewItem = 100;
    // Asked of the views by Restart: resume the queue (the view's command 1011).
    static constexpr std::intptr_t HintResume = 101;

    CDloadDoc(std::filesystem::path listFile, CurrentTarget& target, Prompts& prompts);
    ~CDloadDoc() override;

    bool OnNewDocument() override;
    void DeleteContents() override;
    bool CanCloseFrame() override;

    void AddItem(std::uint32_t id, const std::string& name, std::int32_t origin, std::int32_t size,
                 DloadSection section, bool persistent, bool showWhenReceived, const std::string& note);
    // Action 5027: section 1, persistent, not shown when received, no note.
    void AddItem(std::int32_t id, const std::string& name, std::int32_t origin, std::int32_t size) override;
    void AddOfferedFile(std::int32_t id, const std::string& name, std::int32_t size,
                        bool showWhenReceived) override;
    void AddMailItem(std::uint32_t id, const std::string& name, std::int32_t size, bool showWhenReceived);

    ODloadItem* FindItem(std::uint32_t id, std::int32_t origin);
    void RemoveItem(std::uint32_t id, std::int32_t origin);
    const std::list<std::unique_ptr<ODloadItem>>& Items() const { return m_items; }

    // The persistent entries of dload.ini, at start-up. Entries of section
    // Items stay in the file but are not listed: no command fetches them, and
    // at the head of the queue they would hold up every other download.
    void LoadList();
    // After connecting: resumes the queue unless the user paused it.
    void Restart();
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // The user's pause, kept in dload.ini so that it survives a restart.
    bool IsHeldByUser() const { return m_list.HeldByUser(); }
    void SetHeldByUser(bool held) { m_list.SetHeldByUser(held); }

    // Whether the application may end or disconnect: asks string 10032
    // while entries remain.
    bool SaveModified(WindowHandle owner);

    const std::filesystem::path& ListFile() const { return m_list.Path(); }

private:
    DloadListFile m_list;
    CurrentTarget& m_target;
    Prompts& m_prompts;
    std::list<std::unique_ptr<ODloadItem>> m_items;
    bool m_paused = true;
};

} // namespace vnt

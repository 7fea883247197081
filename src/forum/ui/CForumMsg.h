#pragma once

#include <memory>

#include "forms/run/ClientServices.h"
#include "forum/ForumDownload.h"
#include "forum/ForumThreads.h"
#include "platform/MessageQueue.h"
#include "widgets/ui/CTabView.h"

class QLabel;

namespace vnt {

class CForumDoc;
class CForumView;
class COutlineListBox;
class CPictureButton;
class CDownloadProgressDlg;
struct ForumWindowContext;

// "&Messaggi": the headers of the current area as threads. A double click
// reads a message or asks for a thread's replies (or folds it); the buttons
// read, write a new message, download every message of the area into the
// message store, or close the window. The download's notices come to the
// page's own window (WM_USER+1000, WM_USER+1001).
class CForumMsg final : public CTabPage, public MessageTarget {
    Q_OBJECT
public:
    CForumMsg(ForumWindowContext& context, QWidget* parent = nullptr);
    ~CForumMsg() override;

    void SetForumView(CForumView* view) { m_view = view; }

    void AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                          std::int32_t area);
    void StoreDownloadedMessage(const ForumMessageFields& message);
    void ClearMessages();

    void ReadSelected();
    void NewMessage();
    void DownloadAll();
    void OnDoubleClick(int index);

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

    WindowHandle Handle() const { return m_handle; }
    COutlineListBox* List() const { return m_list; }
    QLabel* CountLabel() const { return m_count; }
    const ForumThreads& Threads() const { return *m_threads; }

private:
    CForumDoc* Document() const;
    std::uint32_t CurrentArea() const;

    ForumWindowContext& m_context;
    MessageQueue& m_queue;
    CForumView* m_view = nullptr;
    WindowHandle m_handle = NoWindow;
    QLabel* m_count = nullptr;
    COutlineListBox* m_list = nullptr;
    std::unique_ptr<ForumThreads> m_threads;
    std::unique_ptr<ForumDownload> m_download;
    CDownloadProgressDlg* m_progress = nullptr;
};

} // namespace vnt

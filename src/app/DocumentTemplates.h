#pragma once

#include <array>
#include <cstdint>

namespace vnt {

// The window kinds, as the interpreter records the current document's kind.
enum class DocumentKind : int {
    None = 0, // the mail message and the offline reader do not record a kind
    Room = 1,
    Mailbox = 2,
    DownloadManager = 4,
    PrimaryServices = 5,
    Forum = 6,
    Navigator = 7,
};

// One row of the document template table: the string resource naming the
// document, and the classes that make up the window.
struct DocumentTemplateInfo {
    unsigned resourceId;
    DocumentKind kind;
    const char* documentClass;
    const char* frameClass;
    const char* viewClass;
};

// The eight templates, in the order they are registered at start-up.
inline constexpr std::array<DocumentTemplateInfo, 8> DocumentTemplateTable{{
    {3, DocumentKind::Room, "CRoom", "CMDIChildWnd", "CRoomView"},
    {4, DocumentKind::Mailbox, "CMailDoc", "CMinFrame", "CMailView"},
    {6, DocumentKind::Navigator, "CExplorerDoc", "CMDIChildWnd", "CExplorerView"},
    {5, DocumentKind::DownloadManager, "CDloadDoc", "CMinFrame", "CDloadView"},
    {7, DocumentKind::PrimaryServices, "CPrimaryDoc", "CMaxFrame", "CPrimaryView"},
    {8, DocumentKind::Forum, "CForumDoc", "CMDIChildWnd", "CForumView"},
    {4, DocumentKind::None, "CMailMessageDoc", "CMailFrame", "CMailMessageView"},
    {8, DocumentKind::None, "COfflineReaderDoc", "CMDIChildWnd", "COfflineReader"},
}};

} // namespace vnt

#pragma once

#include <cstdint>
#include <string>

namespace vnt {

// One forum message as action 5022 delivers it.
struct ForumMessageFields {
    std::int32_t number = 0;
    std::int32_t replyTo = 0;
    std::string sender;
    std::string recipient;
    std::string date;
    std::string subject;
    std::int32_t textLength = 0;
    std::string forum;
    std::string area;
    std::string text;
    std::int32_t forumNumber = 0;
    std::int32_t areaNumber = 0;
    std::uint16_t option0 = 0;
    std::uint16_t option1 = 0;
};

// The file information dialog's fields (action 5038).
struct FileInformation {
    std::string fileName;
    std::int32_t downloads = 0;
    std::int32_t size = 0;
    std::string created;
    std::string format;
    std::string type;
    std::string description;
};

// The application's services that client actions use beyond documents: main
// frame, channel, dialogs and the windows of later subsystems. Each default
// does nothing, which is what an action does while its feature is absent.
class ClientServices {
public:
    virtual ~ClientServices() = default;
    // To the forum download when one runs, else the forum message dialog.
    virtual void DeliverForumMessage(const ForumMessageFields&) {}
    // The item's file (or the cache's pattern for it) to the viewer of that format.
    virtual void ViewItem(std::uint32_t, std::int32_t) {}
    virtual void OpenNewMail(const std::string&, const std::string&, const std::string&) {}
    virtual void ResendLastMail(const std::string&) {}
    // Modal dialogs; they run the message loop while open.
    virtual void ShowFileInformation(const FileInformation&) {}
    virtual void ShowForumPolicy(const std::string&) {}
    // Completes the request of that handle.
    virtual void CompleteRequest(std::int32_t) {}
    virtual void ForwardUserQueryAnswer(const std::string&, const std::string&) {}
    virtual void Disconnect() {}
};

} // namespace vnt

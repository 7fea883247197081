#pragma once

#include <cstdint>
#include <string>

namespace vnt {

// What scripts ask of the documents they fill. Each document class of the
// application implements the interface of its kind next to CDocument; the
// interpreter finds it on the current target or on GetDocumentOf's answer.

class MailboxDocument {
public:
    virtual ~MailboxDocument() = default;
    virtual void AddServerMail(std::int32_t number, char kind, const std::string& sender,
                               const std::string& date, const std::string& subject, std::int32_t size) = 0;
    virtual void ShowServerMail(std::int32_t number, const std::string& attachment,
                                const std::string& text) = 0;
    virtual void StoreIncomingMail(char kind, const std::string& sender, const std::string& created,
                                   const std::string& subject, const std::string& attachment,
                                   const std::string& text) = 0;
    // SELMAILBOX made it the target.
    virtual void Selected() {}
};

class DownloadDocument {
public:
    virtual ~DownloadDocument() = default;
    // A file the server lists: section 1, persistent, not shown when received, no note.
    virtual void AddItem(std::int32_t id, const std::string& name, std::int32_t origin,
                         std::int32_t size) = 0;
    virtual void AddOfferedFile(std::int32_t id, const std::string& name, std::int32_t size,
                                bool showWhenReceived) = 0;
};

class PrimaryServicesDocument {
public:
    virtual ~PrimaryServicesDocument() = default;
    virtual void AddService(const std::string& text, std::int32_t number, std::int32_t picture,
                            const std::string& label) = 0;
    virtual void AddNews(const std::string& text, std::int32_t number, std::int32_t picture,
                         const std::string& label) = 0;
};

class ForumDocument {
public:
    virtual ~ForumDocument() = default;
    virtual void AddFileItem(const std::string& text, std::int32_t number2, std::int32_t number3,
                             const std::string& text4) = 0;
    virtual void AddArea(const std::string& name, std::int32_t number) = 0;
    virtual void AddMessageHeader(const std::string& text, std::int32_t number1, std::int32_t number2,
                                  std::int32_t number3) = 0;
    virtual void AddDocumentItem(const std::string& text, std::int32_t number1, std::int32_t number2,
                                 std::int32_t number3) = 0;
    // Action 5024: the forum record's number.
    virtual void SetForumNumber(std::int32_t number) = 0;
};

class NavigatorDocument {
public:
    virtual ~NavigatorDocument() = default;
    virtual void AddNode(const std::string& text, std::int32_t number, std::int32_t parent,
                         std::int32_t picture) = 0;
};

// A container document (target kind 8): no such window exists in this
// client; the interface lets one be added without touching the interpreter.
class ContainerDocument {
public:
    virtual ~ContainerDocument() = default;
    virtual void SetTitleAndNumber(const std::string& title, std::int32_t number) = 0;
};

} // namespace vnt

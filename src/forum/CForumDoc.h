#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/model/OForumInfo.h"
#include "forms/run/ClientServices.h"
#include "forms/run/DocumentOperations.h"
#include "platform/Document.h"

namespace vnt {

class CommandSender;
class CurrentTarget;
class ForumPages;

// What forum documents work with; everything referenced outlives them.
struct ForumContext {
    CommandSender& sender;
    CurrentTarget& target;
    std::function<bool()> connected;
};

// One open forum: owns its record (the description the server sent) and
// passes the lists the server sends on to its window's pages. It becomes the
// interpreter's target when it opens and stops being it when it goes; on
// closing it says ENDVISIT when the forum was visited before or has conditions.
class CForumDoc final : public CDocument, public ForumDocument {
public:
    CForumDoc(ForumContext context, std::unique_ptr<OForumInfo> info);
    ~CForumDoc() override;

    bool OnNewDocument() override;
    // The window's pages are views of the forum too: they leave with its
    // frame, so that the forum closes with its window.
    bool CanCloseFrame() override;

    // Title, then " - " and the area for forums with areas.
    void SetAreaTitle(const std::string* areaName);
    const std::string& AreaName() const { return m_areaName; }
    OForumInfo& Info() { return *m_info; }
    const OForumInfo& Info() const { return *m_info; }

    void AddFileItem(const std::string& line, std::int32_t number, std::int32_t picture,
                     const std::string& areaText) override;
    void AddArea(const std::string& name, std::int32_t number) override;
    void AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                          std::int32_t area) override;
    void AddDocumentItem(const std::string& line, std::int32_t number, std::int32_t picture,
                         std::int32_t area) override;
    void SetForumNumber(std::int32_t number) override;
    void StoreDownloadedMessage(const ForumMessageFields& message);

private:
    ForumPages* Pages() const;

    ForumContext m_context;
    std::unique_ptr<OForumInfo> m_info;
    std::string m_areaName;
};

// The window title of a forum: "Title", or "Title - Area" when it has areas.
std::string ForumWindowTitle(const OForumInfo& info, const std::string* areaName);
// Whether closing the forum says ENDVISIT.
bool SendsEndVisit(const OForumInfo& info, bool connected);

} // namespace vnt

#pragma once

#include "forum/ForumPages.h"
#include "widgets/ui/CTabView.h"

namespace vnt {

class CForumDoc;
class CForumDocs;
class CForumFile;
class CForumMsg;
class CForumOptions;
struct ForumWindowContext;

// The forum window: on a first visit the password and the participation
// conditions (then JOIN), then one tab per page the user's rights allow:
// "&Generale" always, "&File", "&Documenti", "&Messaggi". The server's lists
// reach the pages through it.
class CForumView final : public CTabView, public ForumPages {
    Q_OBJECT
public:
    static constexpr int TabWidth = 100;

    explicit CForumView(ForumWindowContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;

    void AddFileItem(const std::string& line, std::int32_t number, std::int32_t picture,
                     const std::string& areaText) override;
    void AddArea(const std::string& name, std::int32_t number) override;
    void AddDocumentItem(const std::string& line, std::int32_t number, std::int32_t picture,
                         std::int32_t area) override;
    void AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                          std::int32_t area) override;
    void StoreDownloadedMessage(const ForumMessageFields& message) override;

    // Empties the lists a refresh asks for again.
    void ClearLists(bool files, bool documents, bool messages);
    // Closes the forum window once the current event is done.
    void CloseWindow();

    CForumOptions* GeneralPage() const { return m_general; }
    CForumFile* FilesPage() const { return m_files; }
    CForumDocs* DocumentsPage() const { return m_documents; }
    CForumMsg* MessagesPage() const { return m_messages; }

protected:
    // The documents page leaves Alt letters to the system.
    bool PageOffersTabKeys(const ViewWidget& page) const override;

private:
    CForumDoc* Document() const;
    bool Join(CForumDoc& document);
    void AddPages();

    ForumWindowContext& m_context;
    CForumOptions* m_general = nullptr;
    CForumFile* m_files = nullptr;
    CForumDocs* m_documents = nullptr;
    CForumMsg* m_messages = nullptr;
};

} // namespace vnt

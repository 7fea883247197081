#pragma once

#include <cstdint>
#include <string>

#include "widgets/ui/CTabView.h"

namespace vnt {

class CForumDoc;
class CForumView;
class CPictureButton;
class CPictureListBox;
struct ForumWindowContext;

// The "&File" and "&Documenti" pages: the area's entries in a picture list
// with multiple selection. Each selected entry may be queued in the download
// manager after a confirmation; "details" asks for the first selected
// entry's information; the files page also uploads a file of the user's.
class CForumItemsPage : public CTabPage {
    Q_OBJECT
public:
    enum class Kind { Files, Documents };

    CForumItemsPage(Kind kind, ForumWindowContext& context, QWidget* parent = nullptr);

    void SetForumView(CForumView* view) { m_view = view; }
    void OnInitialUpdate() override;

    // Entries of another area than the forum's current one are ignored.
    void AddItem(const std::string& line, std::int32_t number, std::int32_t picture, std::uint32_t area);
    void ClearItems();

    void DownloadSelected();
    void AskDetails();
    void Upload();

    Kind PageKind() const { return m_kind; }
    CPictureListBox* List() const { return m_list; }

private:
    CForumDoc* Document() const;
    void Offer(int index);

    Kind m_kind;
    ForumWindowContext& m_context;
    CForumView* m_view = nullptr;
    CPictureListBox* m_list = nullptr;
    CPictureButton* m_upload = nullptr;
};

class CForumFile final : public CForumItemsPage {
    Q_OBJECT
public:
    explicit CForumFile(ForumWindowContext& context, QWidget* parent = nullptr)
        : CForumItemsPage(Kind::Files, context, parent) {}
};

class CForumDocs final : public CForumItemsPage {
    Q_OBJECT
public:
    explicit CForumDocs(ForumWindowContext& context, QWidget* parent = nullptr)
        : CForumItemsPage(Kind::Documents, context, parent) {}
};

} // namespace vnt

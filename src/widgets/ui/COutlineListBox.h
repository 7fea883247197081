#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "widgets/OutlineList.h"
#include "widgets/ui/OwnerDrawnList.h"

namespace vnt {

// The list box that shows a tree of outline items, one 16-pixel line per
// listed node with its connector glyphs and picture. All tree operations go
// to the plain OutlineList it owns; the rows follow it. From the keyboard,
// Right or + opens the current node (or moves into it when open), Left or -
// closes it (or moves to its parent); a folder whose children are not known
// yet asks for them with ExpandRequested.
class COutlineListBox : public OwnerDrawnList {
    Q_OBJECT
public:
    // Whether the node has, or as a folder may get, children to show.
    static bool CanExpand(const COutlineItem& node);

    explicit COutlineListBox(QWidget* parent = nullptr);
    ~COutlineListBox() override;

    COutlineItem* Insert(int afterIndex, std::string text, std::uint32_t picture, int level,
                         std::uint32_t number, std::string countText = {});
    COutlineItem* InsertChild(std::uint32_t parentNumber, std::string text, std::uint32_t picture,
                              std::uint32_t number, std::string countText = {});
    COutlineItem* FindByNumber(std::uint32_t number) const { return m_list.FindByNumber(number); }
    COutlineItem* GetItem(int index) const { return m_list.GetItem(index); }
    int FindIndex(std::string_view text, std::uint32_t number) const {
        return m_list.FindIndex(text, number);
    }
    void Toggle(int index) { m_list.Toggle(index); }
    void Clear() { m_list.Clear(); }
    std::string GetText(int index) const { return m_list.GetText(index); }

    const OutlineList& Outline() const { return m_list; }
    OutlineList& Outline() { return m_list; }

Q_SIGNALS:
    void ExpandRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Expand(int index);
    void Collapse(int index);
    // Toggles the node and keeps its line current.
    void ToggleInPlace(int index);

    OutlineList m_list;
};

} // namespace vnt

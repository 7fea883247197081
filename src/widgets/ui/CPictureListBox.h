#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "widgets/PictureList.h"
#include "widgets/ui/OwnerDrawnList.h"

namespace vnt {

// The client's owner-drawn list of picture, text and number: 16-pixel rows,
// each with the small picture of its entry's kind and the line's text
// expanded at the tab stops. Entries and tab stops live in a plain PictureList.
class CPictureListBox : public OwnerDrawnList {
    Q_OBJECT
public:
    explicit CPictureListBox(QWidget* parent = nullptr);
    ~CPictureListBox() override;

    int AddEntry(std::string text, std::uint32_t kind, std::string label, std::uint32_t number);
    int InsertEntry(int index, std::string text, OListEntry entry);
    bool ReplaceEntry(int index, std::string text);
    bool RemoveLine(int index);
    void ResetContent() { m_list.ResetContent(); }

    OListEntry* GetEntry(int index) { return m_list.GetEntry(index); }
    const OListEntry* GetEntry(int index) const { return m_list.GetEntry(index); }
    std::optional<std::uint32_t> GetEntryNumber(int index) const { return m_list.GetEntryNumber(index); }
    std::string GetText(int index) const { return m_list.GetText(index); }
    // Repaints a line whose entry was changed through GetEntry (a new kind).
    void RedrawLine(int index);

    // Stops in dialog units, kept in pixels with the list's horizontal base unit.
    void SetTabStops(std::span<const int> dialogUnits);
    // The horizontal dialog base unit: the form's when it set one, else the one of the list's font.
    int DialogBaseUnitX() const;
    void SetDialogBaseUnitX(int baseUnitX) { m_baseUnitX = baseUnitX; }
    static int DialogBaseUnitX(const QFont& font);

    const PictureList& Entries() const { return m_list; }

private:
    PictureList m_list;
    int m_baseUnitX = 0;
};

} // namespace vnt

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "widgets/OListEntry.h"
#include "widgets/ObservedLines.h"

namespace vnt {

// The lines of a picture list box, each with its own entry (kind, label,
// number), and the list's tab stops in pixels. Index arguments out of range
// are refused; nothing is kept for them.
class PictureList {
public:
    void SetObserver(LineListObserver* observer) { m_lines.SetObserver(observer); }

    // Appends a line and its entry; gives the line's index.
    int AddEntry(std::string text, std::uint32_t kind, std::string label, std::uint32_t number);
    // Inserts a line and its entry before index (at the end when index is -1 or past it).
    int InsertEntry(int index, std::string text, OListEntry entry);
    // Replaces the line at index by text, keeping its entry and its position.
    bool ReplaceEntry(int index, std::string text);
    bool RemoveLine(int index);
    void ResetContent() { m_lines.Clear(); }

    OListEntry* GetEntry(int index);
    const OListEntry* GetEntry(int index) const;
    std::optional<std::uint32_t> GetEntryNumber(int index) const;
    int GetCount() const { return m_lines.Count(); }
    std::string GetText(int index) const;
    // The line whose entry carries number, or -1.
    int FindNumber(std::uint32_t number) const;

    // Keeps each stop, given in dialog units, as stop * baseUnitX / 4 pixels.
    void SetTabStops(std::span<const int> dialogUnits, int baseUnitX);
    const std::vector<int>& TabStops() const { return m_tabStops; }

    // The bitmap that line index shows: its kind, or the default entry
    // picture for kind 0; 0 out of range.
    std::uint32_t PictureOf(int index) const;
    static std::uint32_t PictureForKind(std::uint32_t kind);

private:
    ObservedLines<OListEntry> m_lines;
    std::vector<int> m_tabStops;
};

} // namespace vnt

/*
 * Stores list box lines with an entry beside each, leaving storage and observer reports to
 * ObservedLines. Lookups by index check the range first and answer with null, an empty value or 0
 * when it fails.
 */
#include "widgets/PictureList.h"

#include "platform/BitmapIds.h"

namespace vnt {

int PictureList::AddEntry(std::string text, std::uint32_t kind, std::string label, std::uint32_t number) {
    return m_lines.Insert(-1, std::move(text), OListEntry(kind, std::move(label), number));
}

int PictureList::InsertEntry(int index, std::string text, OListEntry entry) {
    return m_lines.Insert(index, std::move(text), std::move(entry));
}

bool PictureList::ReplaceEntry(int index, std::string text) {
    if (!m_lines.Has(index))
        return false;
    // Replace overwrites text and entry together, so the entry is copied out first and handed back
    // with the new text.
    OListEntry copy = m_lines.At(index);
    return m_lines.Replace(index, std::move(text), std::move(copy));
}

bool PictureList::RemoveLine(int index) {
    return m_lines.Remove(index);
}

// The pointer refers into the line storage, so use it before lines are added or removed. Changes
// made through it are not reported to the observer.
OListEntry* PictureList::GetEntry(int index) {
    return m_lines.Has(index) ? &m_lines.At(index) : nullptr;
}

const OListEntry* PictureList::GetEntry(int index) const {
    return m_lines.Has(index) ? &m_lines.At(index) : nullptr;
}

std::optional<std::uint32_t> PictureList::GetEntryNumber(int index) const {
    if (!m_lines.Has(index))
        return std::nullopt;
    return m_lines.At(index).number;
}

std::string PictureList::GetText(int index) const {
    return m_lines.Has(index) ? m_lines.Text(index) : std::string();
}

int PictureList::FindNumber(std::uint32_t number) const {
    for (int index = 0; index < m_lines.Count(); ++index)
        if (m_lines.At(index).number == number)
            return index;
    return -1;
}

// Replaces all earlier stops. Multiplying before dividing keeps precision: 10 units at base 7 give
// 70 / 4 = 17 pixels, the fraction dropped.
void PictureList::SetTabStops(std::span<const int> dialogUnits, int baseUnitX) {
    m_tabStops.clear();
    for (int units : dialogUnits)
        m_tabStops.push_back(units * baseUnitX / 4);
}

std::uint32_t PictureList::PictureOf(int index) const {
    return m_lines.Has(index) ? PictureForKind(m_lines.At(index).kind) : 0;
}

std::uint32_t PictureList::PictureForKind(std::uint32_t kind) {
    return kind == 0 ? bitmaps::DefaultEntry : kind;
}

} // namespace vnt

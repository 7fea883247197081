/*
 * Keeps a short list of distinct paths in memory and mirrors it to numbered keys of the settings
 * file. Load replaces the memory copy from the file, while Add and Remove change memory first and
 * then rewrite the slots through Save, so a failed write still leaves the new list in memory.
 */
#include "app/RecentFileList.h"

#include <algorithm>

#include "platform/ProfileFile.h"

namespace vnt {

namespace {

std::string Key(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFileList::Load() {
    m_paths.clear();
    for (std::size_t i = 0; i < Size; ++i) {
        std::string path = m_file.GetString(Section, Key(i));
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(std::move(path));
    }
}

bool RecentFileList::Add(const std::string& path) {
    if (path.empty())
        return true;
    std::erase(m_paths, path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > Size)
        m_paths.resize(Size);
    return Save();
}

bool RecentFileList::Remove(std::size_t index) {
    if (index >= m_paths.size())
        return true;
    m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
    return Save();
}

bool RecentFileList::Save() {
    bool ok = true;
    // The file call stands left of "&& ok", so the remaining slots are still tried after a
    // failure. Slots past the end are deleted: with two paths, File3 and File4 go.
    for (std::size_t i = 0; i < Size; ++i)
        ok = (i < m_paths.size() ? m_file.WriteString(Section, Key(i), m_paths[i])
                                 : m_file.DeleteKey(Section, Key(i))) &&
             ok;
    return ok;
}

std::string RecentFileList::MenuText(std::size_t index, std::string_view path) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : path) {
        text.push_back(c);
        if (c == '&')
            text.push_back('&');
    }
    return text;
}

} // namespace vnt

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "widgets/LineListObserver.h"

namespace vnt {

// The lines of a list box: a text and a value of Data for each line, in order.
// Every change is reported to the observer (if any) around the change itself.
// Indexes out of range are refused (false) rather than trusted.
template <class Data> class ObservedLines {
public:
    void SetObserver(LineListObserver* observer) { m_observer = observer; }

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    const std::string& Text(int index) const { return m_lines[static_cast<std::size_t>(index)].text; }
    const Data& At(int index) const { return m_lines[static_cast<std::size_t>(index)].data; }
    Data& At(int index) { return m_lines[static_cast<std::size_t>(index)].data; }

    // Inserts before index; an index below 0 or past the end appends. Gives the line's index.
    int Insert(int index, std::string text, Data data) {
        if (index < 0 || index > Count())
            index = Count();
        if (m_observer)
            m_observer->LinesAboutToBeInserted(index, index);
        m_lines.insert(m_lines.begin() + index, Line{std::move(text), std::move(data)});
        if (m_observer)
            m_observer->LinesInserted();
        return index;
    }

    bool Remove(int index) {
        if (!Has(index))
            return false;
        if (m_observer)
            m_observer->LinesAboutToBeRemoved(index, index);
        m_lines.erase(m_lines.begin() + index);
        if (m_observer)
            m_observer->LinesRemoved();
        return true;
    }

    bool Replace(int index, std::string text, Data data) {
        if (!Has(index))
            return false;
        m_lines[static_cast<std::size_t>(index)] = Line{std::move(text), std::move(data)};
        if (m_observer)
            m_observer->LineChanged(index);
        return true;
    }

    void Clear() {
        if (m_observer)
            m_observer->LinesAboutToBeReset();
        m_lines.clear();
        if (m_observer)
            m_observer->LinesReset();
    }

private:
    struct Line {
        std::string text;
        Data data;
    };
    std::vector<Line> m_lines;
    LineListObserver* m_observer = nullptr;
};

} // namespace vnt

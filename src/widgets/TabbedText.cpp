/*
 * Cuts a line at its TABs and gives each non-empty field a pixel position, using the caller's
 * width function to measure text. The position carries over from field to field, and each TAB
 * advances it through NextStop.
 */
#include "widgets/TabbedText.h"

#include <algorithm>

namespace vnt {
namespace {

// Gives a result strictly right of x for x from 0: with interval 8, both 8 and 15 move to 16. The
// interval must not be 0.
int NextMultiple(int x, int interval) {
    return (x / interval + 1) * interval;
}

// A single stop of 0 or less falls through to the default interval.
int NextStop(int x, std::span<const int> stops, int defaultInterval) {
    if (stops.size() == 1 && stops.front() > 0)
        return NextMultiple(x, stops.front());
    if (stops.size() > 1) {
        auto it = std::upper_bound(stops.begin(), stops.end(), x);
        if (it != stops.end())
            return *it;
    }
    return NextMultiple(x, defaultInterval);
}

} // namespace

std::vector<TabbedField> LayOutTabbedText(std::string_view line, std::span<const int> stops,
                                          int defaultInterval,
                                          const std::function<int(std::string_view)>& width) {
    // Keeps NextMultiple from dividing by zero.
    defaultInterval = std::max(defaultInterval, 1);
    // upper_bound needs ascending stops; a caller's unordered list is taken in order.
    std::vector<int> ordered(stops.begin(), stops.end());
    std::sort(ordered.begin(), ordered.end());

    std::vector<TabbedField> fields;
    int x = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view field =
            line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
        // An empty field draws nothing, but its TAB still advances x: two leading TABs at interval
        // 32 put the text at 64.
        if (!field.empty()) {
            fields.push_back({x, std::string(field)});
            x += width(field);
        }
        if (tab == std::string_view::npos)
            break;
        x = NextStop(x, ordered, defaultInterval);
        start = tab + 1;
    }
    return fields;
}

} // namespace vnt

#pragma once

#include <string>

namespace vnt {

// What the download manager shows: the lines of its list (1002), the file
// being fetched (1065), its percentage (1066) with the bytes, speed and time
// left beside it, and the totals (108 files, 107 kilobytes).
class DloadDisplay {
public:
    virtual ~DloadDisplay() = default;
    virtual void AppendLine(const std::string& text) = 0;
    virtual void RemoveLine(int index) = 0;
    virtual void ShowRunningName(const std::string& name) = 0;
    virtual void ShowPercentage(const std::string& percentage) = 0;
    virtual void ShowRunningDetails(const std::string& details) = 0;
    virtual void ShowTotals(int fileCount, int kilobyteTotal) = 0;
};

} // namespace vnt

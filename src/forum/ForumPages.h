#pragma once

#include <cstdint>
#include <string>

#include "forms/run/ClientServices.h"

namespace vnt {

// What the forum document passes on to its window's pages; the forum
// window's view implements it, each call doing nothing while its page is missing.
class ForumPages {
public:
    virtual ~ForumPages() = default;
    virtual void AddFileItem(const std::string& line, std::int32_t number, std::int32_t picture,
                             const std::string& areaText) = 0;
    virtual void AddArea(const std::string& name, std::int32_t number) = 0;
    virtual void AddDocumentItem(const std::string& line, std::int32_t number, std::int32_t picture,
                                 std::int32_t area) = 0;
    virtual void AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                                  std::int32_t area) = 0;
    virtual void StoreDownloadedMessage(const ForumMessageFields& message) = 0;
};

} // namespace vnt

#pragma once

#include <optional>
#include <string>

namespace vnt {

// The desktop's secret store for the saved password. Available() is false
// when none can be reached (no session bus, no keyring): callers then fall
// back to the scrambled form in the settings file.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual bool Available() = 0;
    virtual std::optional<std::string> Read(const std::string& account) = 0;
    virtual bool Write(const std::string& account, const std::string& secret) = 0;
    virtual bool Remove(const std::string& account) = 0;
};

} // namespace vnt

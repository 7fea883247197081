/*
 * Keeps secrets in a map that a test can fill or inspect directly, with public switches that make
 * the calls fail the way a real store might.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace vnt::test {

// A secret store in memory that can be switched off or made to refuse writes.
class FakeSecretStore final : public SecretStore {
public:
    bool available = true;
    bool refuseWrites = false;
    std::map<std::string, std::string> secrets;
    // Counts attempts, refused ones included, because it rises before the switches are examined.
    int writes = 0;

    bool Available() override { return available; }
    std::optional<std::string> Read(const std::string& account) override {
        auto found = secrets.find(account);
        // An unavailable store looks the same to the reader as a missing account.
        if (!available || found == secrets.end())
            return std::nullopt;
        return found->second;
    }
    bool Write(const std::string& account, const std::string& secret) override {
        ++writes;
        if (!available || refuseWrites)
            return false;
        secrets[account] = secret;
        return true;
    }
    bool Remove(const std::string& account) override {
        if (!available)
            return false;
        // Erasing an unknown account does nothing and still reports success; refuseWrites has no
        // effect here.
        secrets.erase(account);
        return true;
    }
};

} // namespace vnt::test

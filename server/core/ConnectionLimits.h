#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vntd {

enum class ConnectionKind { Address, Certification, Data };

// How many connections of each kind may be open at once, and from any one
// address. Each kind has its own slots, so a flood of one kind (idle data
// sessions, say) cannot keep a new subscriber from certifying.
struct ConnectionCaps {
    std::size_t address = 128;
    std::size_t certification = 512;
    std::size_t data = 1024;
    std::size_t perAddress = 64;
};

class ConnectionLimits {
public:
    explicit ConnectionLimits(ConnectionCaps caps = {}) : m_caps(caps) {}

    // Counts the connection in when it fits; otherwise the reason it is refused.
    bool Admit(ConnectionKind kind, std::uint32_t address, std::string& reason);
    void Release(ConnectionKind kind, std::uint32_t address);
    std::size_t Open(ConnectionKind kind) const { return m_open[Index(kind)]; }
    std::size_t OpenFrom(std::uint32_t address) const;

private:
    static std::size_t Index(ConnectionKind kind) { return static_cast<std::size_t>(kind); }
    std::size_t Cap(ConnectionKind kind) const;

    ConnectionCaps m_caps;
    std::array<std::size_t, 3> m_open{};
    std::unordered_map<std::uint32_t, std::size_t> m_perAddress;
};

} // namespace vntd

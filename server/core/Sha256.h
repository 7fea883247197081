#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vntd {

// SHA-256 with HMAC and PBKDF2 on top, enough to keep subscriber passwords as
// salted, iterated hashes. Incremental: Update any number of times, then Final.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(const std::uint8_t* data, std::size_t size);
    void Update(std::string_view text);
    Digest Final();

    static Digest Of(std::string_view text);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};

Sha256::Digest HmacSha256(std::string_view key, std::string_view message);

// PBKDF2 with HMAC-SHA-256 as the pseudo-random function; outputLength bytes.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, unsigned iterations,
                         std::size_t outputLength);

} // namespace vntd

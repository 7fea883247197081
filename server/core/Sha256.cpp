/*
 * Computes SHA-256 digests and builds HMAC and PBKDF2 on top of them. Update gathers input in
 * m_block and hands each full 64 bytes to Compress, which folds them into m_state; Final sends the
 * padding through the same Update and reads the digest out of m_state. Hmac holds two hash objects
 * already fed with the key pads and copies them for each message, and Pbkdf2Sha256 chains and XORs
 * such HMAC results until the output is long enough.
 */
#include "core/Sha256.h"

#include <cstring>
#include <string>

namespace vntd {

namespace {

// Compress adds entry i in round i, so the order matters as much as the values.
constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1 to 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    // Bytes are read most significant first whatever the host's byte order: 01 02 03 04 becomes
    // 0x01020304.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
               std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    // Each further word mixes four earlier ones: w[16] comes from w[0], w[1], w[9] and w[14].
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // These are copies; m_state keeps its old values, which the sums at the end still need.
    auto [a, b, c, d, e, f, g, h] = m_state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + RoundConstants[i] + w[i];
        const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // Moved from h down to a, so that each variable takes its neighbour's value from before
        // this round.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        m_state[i] += add[i];
}

void Sha256::Update(const std::uint8_t* data, std::size_t size) {
    m_totalBytes += size;
    while (size > 0) {
        // With 60 bytes waiting and 10 new ones, the first pass takes 4 and compresses, the second
        // leaves 6 waiting. Between calls m_blockUsed is therefore below 64.
        const std::size_t take = std::min(size, m_block.size() - m_blockUsed);
        std::memcpy(m_block.data() + m_blockUsed, data, take);
        m_blockUsed += take;
        data += take;
        size -= take;
        if (m_blockUsed == m_block.size()) {
            Compress(m_block.data());
            m_blockUsed = 0;
        }
    }
}

void Sha256::Update(std::string_view text) {
    Update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The padding is folded into m_state, so the same message can't be continued after this call.
Sha256::Digest Sha256::Final() {
    // Taken before the padding, because Update adds the padding bytes to m_totalBytes as well.
    const std::uint64_t bitLength = m_totalBytes * 8;
    const std::uint8_t one = 0x80;
    Update(&one, 1);
    const std::uint8_t zero = 0;
    // Leaves exactly 8 bytes of the block for the length. A 3-byte message gets 0x80 and 52 zeros;
    // a 60-byte one gets 0x80 and 3 zeros, which completes a block, then 56 zeros in the next.
    while (m_blockUsed != 56)
        Update(&zero, 1);
    std::array<std::uint8_t, 8> lengthBytes{};
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(bitLength >> (56 - 8 * i));
    Update(lengthBytes.data(), lengthBytes.size());
    Digest digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(m_state[i] >> (24 - 8 * j));
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view text) {
    Sha256 hash;
    hash.Update(text);
    return hash.Final();
}

namespace {

// Only a view: the digest has to outlive it.
std::string_view AsText(const Sha256::Digest& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// HMAC with the key pads computed once, since PBKDF2 reuses the same key for every round.
class Hmac {
public:
    explicit Hmac(std::string_view key) {
        std::array<std::uint8_t, 64> block{};
        // A key over 64 bytes is replaced by its 32-byte digest; a shorter one keeps the zeros
        // after it.
        if (key.size() > block.size()) {
            const auto digest = Sha256::Of(key);
            std::memcpy(block.data(), digest.data(), digest.size());
        } else {
            std::memcpy(block.data(), key.data(), key.size());
        }
        std::array<std::uint8_t, 64> inner{}, outer{};
        for (std::size_t i = 0; i < block.size(); ++i) {
            inner[i] = block[i] ^ 0x36;
            outer[i] = block[i] ^ 0x5c;
        }
        m_inner.Update(inner.data(), inner.size());
        m_outer.Update(outer.data(), outer.size());
    }

    Sha256::Digest Of(std::string_view message) const {
        // Working on copies leaves the keyed states untouched, so Of can be called again and
        // again.
        Sha256 inner = m_inner;
        inner.Update(message);
        const auto innerDigest = inner.Final();
        Sha256 outer = m_outer;
        outer.Update(innerDigest.data(), innerDigest.size());
        return outer.Final();
    }

private:
    Sha256 m_inner, m_outer;
};

} // namespace

Sha256::Digest HmacSha256(std::string_view key, std::string_view message) {
    return Hmac(key).Of(message);
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, unsigned iterations,
                         std::size_t outputLength) {
    const Hmac prf(password);
    std::string output;
    for (std::uint32_t blockIndex = 1; output.size() < outputLength; ++blockIndex) {
        std::string first(salt);
        // The block number follows the salt as four bytes, highest first: block 1 adds 00 00 00
        // 01.
        for (int shift = 24; shift >= 0; shift -= 8)
            first.push_back(static_cast<char>(blockIndex >> shift));
        Sha256::Digest u = prf.Of(first);
        Sha256::Digest t = u;
        // The first HMAC result counts as iteration one, so 0 and 1 iterations give the same
        // output.
        for (unsigned i = 1; i < iterations; ++i) {
            u = prf.Of(AsText(u));
            for (std::size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        // The last block is cut to fit: 40 bytes take 32 from block 1 and 8 from block 2.
        output.append(AsText(t).substr(0, outputLength - output.size()));
    }
    return output;
}

} // namespace vntd

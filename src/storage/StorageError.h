#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace vnt {

// Why a compound-file operation failed. Format errors name the byte offset in
// the file where the structure broke and what was expected there; the other
// kinds say what was asked and why it could not be done.
struct StorageError {
    enum class Kind {
        Io,            // the operating system refused a read, write or sync
        Format,        // the file's structure is not what the format allows
        Locked,        // another opener holds the file
        NotFound,      // no element of that name (or of that kind)
        AlreadyExists, // an element of that name is there already
        InvalidName,   // empty, longer than 31 characters or with a character the format forbids
        ReadOnly,      // a change asked of a file opened for reading
        TooLarge,      // past what version 3 of the format can address
    };
    Kind kind = Kind::Format;
    std::uint64_t offset = 0; // byte offset in the file, for format errors
    std::string expected;     // what the file should have held, or what failed

    std::string Describe() const;
};

// A value or the error that kept it from being made; never thrown.
template <typename T> class [[nodiscard]] StorageResult {
public:
    StorageResult(T value) : m_value(std::move(value)) {}
    StorageResult(StorageError error) : m_value(std::move(error)) {}

    bool Ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() & { return std::get<0>(m_value); }
    const T& Value() const& { return std::get<0>(m_value); }
    // By value from a temporary, so `for (auto& x : f().Value())` does not dangle.
    T Value() && { return std::move(std::get<0>(m_value)); }
    const StorageError& Error() const { return std::get<1>(m_value); }

private:
    std::variant<T, StorageError> m_value;
};

struct StorageDone {};
using StorageStatus = StorageResult<StorageDone>;
inline StorageStatus StorageOk() {
    return StorageDone{};
}

inline StorageError FormatError(std::uint64_t offset, std::string expected) {
    return {StorageError::Kind::Format, offset, std::move(expected)};
}

} // namespace vnt

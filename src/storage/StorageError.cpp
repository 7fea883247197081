/*
 * Turns an error into a line of text. Only format errors show the offset; for the other kinds the
 * text in expected follows a phrase for the kind.
 */
#include "storage/StorageError.h"

namespace vnt {

std::string StorageError::Describe() const {
    switch (kind) {
    case Kind::Format:
        return "at offset " + std::to_string(offset) + ": expected " + expected;
    case Kind::Io:
        return "input/output error: " + expected;
    case Kind::Locked:
        return "locked by another opener: " + expected;
    case Kind::NotFound:
        return "not found: " + expected;
    case Kind::AlreadyExists:
        return "already exists: " + expected;
    case Kind::InvalidName:
        return "invalid name: " + expected;
    case Kind::ReadOnly:
        return "opened for reading only: " + expected;
    case Kind::TooLarge:
        return "too large: " + expected;
    }
    // Reached only if kind holds a value outside the enumeration.
    return expected;
}

} // namespace vnt

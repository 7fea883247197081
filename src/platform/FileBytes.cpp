#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <system_error>
#include <unistd.h>

namespace vnt {

namespace {

constexpr const char* TemporaryMark = ".tmp";

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + TemporaryMark;
}

// Opens a new, exclusive temporary file in the target's folder (so the
// rename stays on one file system). It is the owner's alone from its first
// byte: what is written may be a secret, and an existing target's own mode is
// only given to it once it is complete.
std::FILE* OpenTemporary(const std::filesystem::path& target, std::filesystem::path& chosen) {
    std::random_device seed;
    std::mt19937 generator(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = TemporaryPrefix(target) + std::to_string(generator() % 1000000);
        chosen = target.parent_path() / name;
        const int fd = ::open(chosen.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            if (std::FILE* file = ::fdopen(fd, "wb"))
                return file;
            ::close(fd);
            ::unlink(chosen.c_str());
            return nullptr;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// A write killed between creating its temporary and the rename leaves the
// temporary behind. They are swept when the same file is next replaced;
// only old ones go, so another process's write in progress is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (std::filesystem::directory_iterator it(target.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || ignored)
            continue;
        const auto written = it->last_write_time(ignored);
        if (!ignored && now - written > StaleTemporaryAge)
            std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

FileWriteResult ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary;
    std::FILE* file = OpenTemporary(path, temporary);
    if (!file)
        return {false, "cannot create a temporary file beside " + path.string()};
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return {false, "cannot write " + temporary.string()};
    }
    const auto status = std::filesystem::status(path, error);
    if (!error && std::filesystem::exists(status))
        std::filesystem::permissions(temporary, status.permissions(), error);
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return {false, "cannot replace " + path.string() + ": " + error.message()};
    }
    RemoveStaleTemporaries(path);
    return {true, {}};
}

} // namespace vnt

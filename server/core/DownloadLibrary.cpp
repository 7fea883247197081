/*
 * Keeps the downloadable files as database rows plus files in one folder. Open prepares both and
 * calls Seed, which adds rows for the generated files and the embedded samples and writes out
 * samples whose size on disk differs. Find joins a row with its file, creating generated content
 * through WriteGenerated when needed, and CountDownload records what was sent. Find yields nothing
 * until Open has succeeded, because m_open takes Seed's result.
 */
#include "core/DownloadLibrary.h"

#include "core/EmbeddedContent.h"

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace vntd {
namespace {

constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS files ("
                               " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, format TEXT NOT NULL,"
                               " description TEXT NOT NULL, downloads INTEGER NOT NULL DEFAULT 0)";

struct GeneratedFile {
    std::int64_t id;
    const char* name;
    std::uint32_t size;
    const char* description;
};

// The sizes a transfer must get right: under one frame, a few frames, many.
constexpr std::array<GeneratedFile, 3> Generated{{
    {DownloadLibrary::FirstId, "piccolo.bin", 300, "Un file di prova di 300 byte"},
    {DownloadLibrary::FirstId + 1, "medio.bin", 200 * 1024, "Un file di prova di 200 KB"},
    {DownloadLibrary::FirstId + 2, "grande.bin", DownloadLibrary::LargeFileSize, "Un file di prova di 64 MB"},
}};

constexpr std::string_view SamplePrefix = "files/";

// Leaves a file of the right size alone, comparing size and not content. Otherwise the pattern
// goes in 64 KB blocks to a .tmp file that is then renamed, so a failed write leaves no partial
// file under the final name.
bool WriteGenerated(const std::filesystem::path& path, std::uint32_t size) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) == size && !error)
        return true;
    const auto temporary = std::filesystem::path(path).concat(".tmp");
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    std::vector<char> block(64 * 1024);
    for (std::uint64_t done = 0; done < size && out;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - done));
        for (std::size_t i = 0; i < count; ++i)
            block[i] = static_cast<char>(GeneratedFileByte(done + i));
        out.write(block.data(), static_cast<std::streamsize>(count));
        done += count;
    }
    out.close();
    if (!out)
        return false;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Takes the text after the last dot in ASCII capitals: foto.jpg gives JPG, a.tar.gz gives GZ, and
// a name without a dot gives an empty string.
std::string FormatOf(std::string_view name) {
    const auto dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return extension;
}

} // namespace

// Each run of 251 bytes is the previous one raised by 1 modulo 251: index 0 gives 0, index 1 gives
// 7, index 251 gives (1757 + 1) % 251 = 1. The whole sequence repeats after 251 * 251 = 63001
// bytes.
std::uint8_t GeneratedFileByte(std::uint64_t index) {
    return static_cast<std::uint8_t>((index * 7 + index / 251) % 251);
}

bool DownloadLibrary::Open(const std::filesystem::path& dataDirectory, std::string& reason) {
    m_folder = dataDirectory / "files";
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const std::string path = (dataDirectory / "downloads.sqlite").string();
    // The chain stops at the first failure: without the folder the database is not touched, and
    // reason then takes the filesystem error instead of the database's.
    if (error || !m_database.Open(path) || !m_database.Execute(Schema)) {
        reason = "cannot open " + path + ": " + (error ? error.message() : m_database.LastError());
        return false;
    }
    m_open = Seed(reason);
    return m_open;
}

// OR IGNORE keeps an existing row as it is, so a restart preserves its download count, and a
// description changed in the code does not reach a stored row. An ignored insert still finishes,
// so it counts as success.
bool DownloadLibrary::AddFile(std::int64_t id, const std::string& name, const std::string& format,
                              const std::string& description, std::string& reason) {
    auto statement = m_database.Prepare(
        "INSERT OR IGNORE INTO files (id, name, format, description) VALUES (?1, ?2, ?3, ?4)");
    statement.Bind(1, id);
    statement.Bind(2, name);
    statement.Bind(3, format);
    statement.Bind(4, description);
    statement.Step();
    if (!statement.Done()) {
        reason = name + ": " + m_database.LastError();
        return false;
    }
    return true;
}

bool DownloadLibrary::Seed(std::string& reason) {
    // Generated files are written when first asked for: every start of a
    // test server would otherwise write 64 MB.
    for (const GeneratedFile& file : Generated)
        if (!AddFile(file.id, file.name, "BIN", file.description, reason))
            return false;
    // The samples follow in path order, so their ids stay the same from run to run.
    std::int64_t id = FirstId + static_cast<std::int64_t>(Generated.size());
    for (const EmbeddedFile& file : EmbeddedContentFiles()) {
        // Only entries that pass this filter use up an id: with three generated files from 901 on,
        // the first sample gets 904.
        if (!file.path.starts_with(SamplePrefix) || file.path.ends_with(".cpp"))
            continue;
        const std::string name(file.path.substr(SamplePrefix.size()));
        const auto path = m_folder / name;
        std::error_code error;
        if (std::filesystem::file_size(path, error) != file.bytes.size() || error) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
            if (!out) {
                reason = "cannot write " + path.string();
                return false;
            }
        }
        if (!AddFile(id++, name, FormatOf(name), "File di esempio " + FormatOf(name), reason))
            return false;
    }
    return true;
}

std::optional<LibraryFile> DownloadLibrary::Find(std::int64_t id) {
    if (!m_open)
        return std::nullopt;
    auto statement =
        m_database.Prepare("SELECT id, name, format, description, downloads FROM files WHERE id = ?1");
    statement.Bind(1, id);
    if (!statement.Step())
        return std::nullopt;
    LibraryFile file;
    file.id = statement.Int(0);
    file.name = statement.Text(1);
    file.format = statement.Text(2);
    file.description = statement.Text(3);
    file.downloads = statement.Int(4);
    // Names come from the seed only; the folder is ours.
    file.path = m_folder / file.name;
    // Checked on each lookup, so a generated file deleted or cut short is rebuilt; if id 903 is
    // not on disk, 64 MB are written before this returns. A failed write looks the same to the
    // caller as an unknown id.
    for (const GeneratedFile& generated : Generated)
        if (generated.id == file.id && !WriteGenerated(file.path, generated.size))
            return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(file.path, error);
    if (error)
        return std::nullopt;
    file.size = static_cast<std::int64_t>(size);
    return file;
}

// A resumed download raises the counter like a full one; its offset and length go just into the
// in-memory list.
void DownloadLibrary::CountDownload(const LibraryDelivery& delivery) {
    auto statement = m_database.Prepare("UPDATE files SET downloads = downloads + 1 WHERE id = ?1");
    statement.Bind(1, delivery.id);
    statement.Step();
    m_deliveries.push_back(delivery);
}

} // namespace vntd

#include "core/DownloadCommands.h"

#include "core/ContentMessages.h"
#include "core/ScriptLine.h"
#include "wire/FileContinuation.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace vntd {
namespace {

constexpr std::string_view FileMissing = "Il file richiesto non \xE8 al momento disponibile.";
constexpr std::string_view NothingToFetch = "Nessun messaggio da scaricare";
constexpr std::string_view Stopped = "Trasferimento interrotto";
// The client's request handles; 0 is the server's own.
constexpr unsigned long long MaxClientHandle = 15;
// The data block that carries a file's description to FILEINFO.
constexpr std::uint8_t FileDescriptionTag = 6;

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Where the content starts: the length the client holds of this file when
// it names it and holds less than the whole, otherwise the beginning.
std::uint64_t ContinueFrom(const CommandCall& call, const LibraryFile& file) {
    const auto held = call.Number(2);
    if (!held || !SameName(call.Text(1), file.name) || *held >= static_cast<std::uint64_t>(file.size))
        return 0;
    return *held;
}

void Download(DownloadLibrary& library, const CommandCall& call, Answer& answer) {
    const auto id = call.Number(0);
    auto file = id ? library.Find(static_cast<std::int64_t>(*id)) : std::nullopt;
    const std::uint64_t offset = file ? ContinueFrom(call, *file) : 0;
    auto content = file ? FileSource::Open(file->path.string(), offset) : nullptr;
    if (!content) {
        AddMessageBox(answer, FileMissing);
        return;
    }
    library.CountDownload({file->id, offset, content->Length()});
    if (offset != 0)
        answer.packets.push_back(
            OutgoingPacket::Data(vnt::FileContinuationText(offset), vnt::FileContinuationTag));
    answer.packets.push_back(OutgoingPacket::File(file->name, std::move(content)));
}

// What kind of file a format is, as the information dialog names it.
std::string_view TypeOf(std::string_view format) {
    static constexpr std::string_view Pictures[] = {"BMP", "GIF", "JPG", "TIF", "PCX", "TGA", "DIB"};
    if (format == "TXT")
        return "Testo";
    if (std::find(std::begin(Pictures), std::end(Pictures), format) != std::end(Pictures))
        return "Immagine";
    return "Binario";
}

// When the library's copy of the file was made, as the client shows dates.
std::string CreationOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return {};
    const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now());
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + since);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%d/%m/%y %H:%M", &local) ? text : "";
}

// The client's file information dialog (FILEINFO) with the description as block 6.
void FileInformation(DownloadLibrary& library, const CommandCall& call, Answer& answer) {
    const auto id = call.Number(0);
    const auto file = id ? library.Find(static_cast<std::int64_t>(*id)) : std::nullopt;
    if (!file) {
        AddMessageBox(answer, FileMissing);
        return;
    }
    answer.AddLine(ScriptLine("FILEINFO")
                       .Text(file->name)
                       .Number(file->downloads)
                       .Number(file->size)
                       .Text(CreationOf(file->path))
                       .Text(file->format)
                       .Text(TypeOf(file->format))
                       .Str());
    answer.packets.push_back(OutgoingPacket::Data(file->description, FileDescriptionTag));
}

} // namespace

void RegisterDownloadCommands(CommandDispatcher& dispatcher, DownloadLibrary& library) {
    dispatcher.Register("DOWNLOAD",
                        [&library](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                   Answer& answer) { Download(library, call, answer); });
    // Mail (DLOADMAIL) is the mailboxes' to send; forum messages have no
    // store here yet.
    dispatcher.Register("DLOADMSG", [](const CommandCall&, const IncomingRequest&, const SessionContext&,
                                       Answer& answer) { AddNotice(answer, NothingToFetch); });
    dispatcher.Register("KILLSRVREQ", [](const CommandCall& call, const IncomingRequest&,
                                         const SessionContext&, Answer& answer) {
        const auto handle = call.Number(0);
        if (handle && *handle >= 1 && *handle <= MaxClientHandle)
            answer.stopAnswers.push_back(static_cast<unsigned>(*handle));
        AddNotice(answer, Stopped);
    });
    dispatcher.Register("GETITEMINFO",
                        [&library](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                   Answer& answer) { FileInformation(library, call, answer); });
}

} // namespace vntd

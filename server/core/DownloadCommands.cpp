#include "core/DownloadCommands.h"

#include "core/ContentMessages.h"

namespace vntd {
namespace {

constexpr std::string_view FileMissing = "Il file richiesto non \xE8 al momento disponibile.";
constexpr std::string_view NothingToFetch = "Nessun messaggio da scaricare";
constexpr std::string_view Stopped = "Trasferimento interrotto";
// The client's request handles; 0 is the server's own.
constexpr unsigned long long MaxClientHandle = 15;

void Download(DownloadLibrary& library, const CommandCall& call, Answer& answer) {
    const auto id = call.Number(0);
    auto file = id ? library.Find(static_cast<std::int64_t>(*id)) : std::nullopt;
    auto content = file ? FileSource::Open(file->path.string()) : nullptr;
    if (!content) {
        AddMessageBox(answer, FileMissing);
        return;
    }
    library.CountDownload(file->id);
    answer.packets.push_back(OutgoingPacket::File(file->name, std::move(content)));
}

void FileInformation(DownloadLibrary& library, const CommandCall& call, Answer& answer) {
    const auto id = call.Number(0);
    const auto file = id ? library.Find(static_cast<std::int64_t>(*id)) : std::nullopt;
    if (!file) {
        AddMessageBox(answer, FileMissing);
        return;
    }
    AddMessageBox(answer, file->name + " (" + file->format + ", " + std::to_string(file->size) + " byte)\n" +
                              file->description);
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

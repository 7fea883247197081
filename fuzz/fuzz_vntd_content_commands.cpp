// The emulator's content and mail commands fed arbitrary requests through a
// data session, on content and mail databases seeded once per process. Each input line is
// one request: the command text up to a zero byte, then optionally a data
// block whose first byte is its tag. Every input's writes are rolled back, so
// runs do not depend on the inputs before them.
#include "core/ContentCommands.h"
#include "core/DataSession.h"
#include "core/MailCommands.h"
#include "core/UserStore.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

const std::filesystem::path& Folder() {
    static const auto folder =
        std::filesystem::temp_directory_path() / ("vntd-fuzz-content-" + std::to_string(getpid()));
    return folder;
}

vntd::ContentStore& Store() {
    static vntd::ContentStore* store = [] {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        auto* opened = new vntd::ContentStore;
        std::string reason;
        if (!opened->Open((Folder() / "content.sqlite").string(), reason))
            std::abort();
        // Nothing here needs to survive a crash; the disk would set the pace.
        opened->Database().Execute("PRAGMA synchronous = OFF");
        opened->Database().Execute("PRAGMA journal_mode = MEMORY");
        return opened;
    }();
    return *store;
}

vntd::MailboxStore& Mail() {
    // Kept for the whole run: the mail store reads the subscribers it holds.
    static vntd::UserStore* users = new vntd::UserStore;
    static vntd::MailboxStore* mail = [] {
        Store();
        auto* opened = new vntd::MailboxStore;
        vntd::StoreOptions options;
        options.hashIterations = 1;
        std::string reason;
        const std::string path = (Folder() / "vntd.sqlite").string();
        if (!users->Open(path, options, reason) || !opened->Open(path, *users, reason))
            std::abort();
        opened->Database().Execute("PRAGMA synchronous = OFF");
        return opened;
    }();
    return *mail;
}

std::vector<vntd::OutgoingPacket> Request(std::string_view line) {
    std::vector<vntd::OutgoingPacket> packets;
    const std::size_t zero = line.find('\0');
    packets.push_back(vntd::OutgoingPacket::Command(std::string(line.substr(0, zero))));
    if (zero != std::string_view::npos && zero + 1 < line.size())
        packets.push_back(vntd::OutgoingPacket::Data(std::string(line.substr(zero + 2)),
                                                     static_cast<std::uint8_t>(line[zero + 1])));
    return packets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vntd::ContentStore& store = Store();
    vntd::CommandDispatcher dispatcher;
    vntd::RegisterContentCommands(dispatcher, store);
    vntd::MailboxStore& mail = Mail();
    vntd::RegisterMailCommands(dispatcher, mail);
    vntd::SessionLimits limits;
    limits.receive.uploadDirectory = Folder() / "uploads";
    std::ostringstream log;
    vntd::DataSession session({7, "demo"}, dispatcher, limits, log);
    const auto now = vntd::DataSession::Clock::now();
    store.Database().Execute("SAVEPOINT fuzz_input");
    mail.Database().Execute("SAVEPOINT fuzz_input");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (unsigned handle = 1; !input.empty() && handle <= 8; ++handle) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        auto packets = Request(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
        const auto count = static_cast<unsigned>(packets.size());
        for (unsigned number = 0; number < count; ++number) {
            bool first = number == 0;
            while (auto frame = packets[number].NextFrame(handle, number, first ? count : 0, first ? 4 : 0)) {
                session.Receive(std::string_view(reinterpret_cast<const char*>(frame->GetWireImage().data()),
                                                 vnt::OFrame::Size),
                                now);
                first = false;
            }
        }
        // Bounded: take the answer frame by frame, acknowledging each one.
        for (int round = 0; round < 4096 && !session.Idle(); ++round) {
            session.Written(session.Pending().size(), now);
            session.Receive("\x40", now);
        }
        session.Written(session.Pending().size(), now);
    }
    store.Database().Execute("ROLLBACK TO fuzz_input");
    store.Database().Execute("RELEASE fuzz_input");
    mail.Database().Execute("ROLLBACK TO fuzz_input");
    mail.Database().Execute("RELEASE fuzz_input");
    return 0;
}

// The emulator's data session fed arbitrary client bytes: frames, stray
// acknowledgements and garbage, with the server's frames acknowledged as the
// input goes on.
#include "core/DataSession.h"
#include "core/DiagnosticCommands.h"

#include <filesystem>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto uploads = std::filesystem::temp_directory_path() / "vntd-fuzz-uploads";
    vntd::CommandDispatcher dispatcher;
    vntd::RegisterDiagnosticCommands(dispatcher);
    vntd::SessionLimits limits;
    limits.receive.uploadDirectory = uploads;
    limits.receive.maxBufferedContent = 1u << 16;
    std::ostringstream log;
    vntd::DataSession session({1, "fuzz"}, dispatcher, limits, log);
    const auto now = vntd::DataSession::Clock::now();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Bounded: a TESTFILE answer may announce gigabytes.
    for (int round = 0; !input.empty() && round < 4096; ++round) {
        const std::size_t take = std::min<std::size_t>(input.size(), 97);
        session.Receive(input.substr(0, take), now);
        input.remove_prefix(take);
        session.Written(session.Pending().size(), now);
        if (session.AwaitingAck())
            session.Receive("\x40", now);
        session.Check(now);
    }
    return 0;
}

// Arbitrary frame sequences fed to a request table's receive path: stray,
// overlong and malformed frames must never crash, leak or write outside the
// download and item folders. The first input byte picks the handles that
// await an answer; the rest is cut into 512-byte frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/SettingsConnection.h"
#include "net/NetContext.h"
#include "net/ORequestTable.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/ProfileFile.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"

namespace {

class SilentWindow : public vnt::MessageTarget {
public:
    std::intptr_t HandleMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
};

// One scratch directory per fuzzing process, removed when it exits. The path
// is never destroyed so the exit handler can still read it.
const std::filesystem::path& Root() {
    static const std::filesystem::path* root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnt-fuzz-frames-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        auto* path = new std::filesystem::path(made ? made : pattern);
        std::filesystem::create_directories(*path / "windows");
        std::filesystem::create_directories(*path / "client");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Root(), ignored);
        });
        return path;
    }();
    return *root;
}

// What the table works in, made once per process: building it for every
// input cost more than the input's own frames.
struct Environment {
    vnt::PolledMessageQueue queue;
    vnt::ScriptedPrompts prompts;
    vnt::Directories directories{Root() / "windows", Root() / "client", "vnt"};
    vnt::OSettings settings{vnt::ProfileFile(Root() / "windows" / "VNT.INI"), nullptr};
    SilentWindow frameWindow;
    vnt::SettingsConnection connection{settings};
    vnt::NetContext context{queue, prompts, connection, connection, directories, queue.Register(frameWindow)};
    Environment() { prompts.SetDefault(vnt::ScriptedPrompts::Default::Cancel); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static Environment* environment = new Environment;
    vnt::PolledMessageQueue& queue = environment->queue;
    vnt::ORequestTable table(environment->context);

    const std::uint8_t awaiting = data[0];
    for (int i = 0; i < 8; ++i) {
        if ((awaiting & (1 << i)) == 0)
            continue;
        const int handle = table.AllocateRequest(vnt::ORequest::ClientKind, 19 + i, 4);
        vnt::ORequest& request = table.Get(static_cast<unsigned>(handle));
        request.AddCommand("GO");
        request.Prepare(true, 0, vnt::NoWindow);
        request.SetState(vnt::ORequest::Sending);
        while (request.NextFrame(request.GetHandle())) {
        }
    }

    for (std::size_t offset = 1; offset < size; offset += vnt::OFrame::Size) {
        vnt::OFrame frame;
        std::memcpy(frame.GetWireImage().data(), data + offset, std::min(vnt::OFrame::Size, size - offset));
        table.FrameReceived(frame);
        vnt::ORequest& request = table.Get(frame.Handle());
        // The interpreter finishes an answered command before the next one can arrive.
        if (request.GetState() == vnt::ORequest::Answered) {
            (void)request.GetCommandText();
            request.Complete();
        }
    }
    queue.PumpAll(100000);
    // The prompts shown are recorded; one input's must not pile up behind the next.
    environment->prompts.Clear();
    return 0;
}

/*
 * Sends a local file frame by frame and stores a received one under a temporary name until it is
 * whole. SetFile fixes the length, and the source is opened when the first frame's header is
 * prepared. On receipt, SetName and any SetContinuation must precede FirstFrame, which settles the
 * path and opens the target; AddFrame appends, and OnReceived renames the finished file and may
 * offer to run it as an installer. Storage failures do not stop the frames from being counted.
 */
#include "net/OFilePacket.h"

#include <limits>
#include <system_error>

#include "net/ConnectionSettings.h"
#include "platform/Directories.h"
#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

constexpr unsigned FirstInstallerName = ids::BrowserInstallerFirst;
// The installer names are a short list; the bound only guards the scan.
constexpr unsigned InstallerNameLimit = 1000;

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale; accented letters
        // must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

OFilePacket::OFilePacket(PacketEnvironment& environment) : OPacket(environment, OFrame::File) {}

bool OFilePacket::SetFile(const std::filesystem::path& localPath, std::string_view name) {
    // The name's length travels in a single byte of the first frame, so 255 is the most it can
    // express.
    if (name.size() > MaxNameLength)
        return false;
    std::error_code error;
    // The size measured here becomes the declared length. If the file grows before it is sent, the
    // extra bytes stay behind.
    const auto size = std::filesystem::file_size(localPath, error);
    if (error || size > std::numeric_limits<std::uint32_t>::max())
        return false;
    m_localPath = localPath;
    m_name.assign(name);
    SetLength(static_cast<std::uint32_t>(size));
    return true;
}

void OFilePacket::PrepareHeader(OFrame& frame) {
    m_source.open(m_localPath, std::ios::binary | std::ios::in);
    frame.SetFileName(m_name);
}

void OFilePacket::ReadContent(std::uint8_t* destination, std::size_t count) {
    // A file that shrank since it was added leaves the rest of the frame zero.
    if (m_source.is_open())
        m_source.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
}

bool OFilePacket::FirstFrame(const OFrame& frame) {
    // The type fields hold a length byte, then the name, then content. An 8-byte name therefore
    // puts content 9 bytes past TypeFieldsOffset and takes 8 bytes from this frame's capacity.
    const std::size_t nameLength = frame.GetWireImage()[OFrame::TypeFieldsOffset];
    // Counted before any check on the name, so a refused file still advances to its declared
    // length as its frames come in.
    const std::size_t count = TakeReceived(OFrame::FirstFrameCapacity(OFrame::File) - nameLength);
    const auto stored = SafeReceivedFileName(m_name);
    if (!stored) {
        log::Stream(log::Frames) << "file name refused, content dropped\n";
        return true;
    }
    const Directories& directories = Environment().net.directories;
    directories.ClientFolder("\\DLOAD\\");
    const auto path = directories.ClientPath("\\DLOAD\\" + *stored);
    if (path.empty())
        return true;
    m_storedName = *stored;
    m_localPath = path;
    Environment().lastReceivedFilePath = path;
    // Written under a temporary name until the packet is whole, so a cut
    // transfer never passes for the complete file.
    if (!OpenTarget(PartialFilePath(path), directories.ClientDirectory()))
        return true;
    m_target.Write(frame.GetWireImage().data() + OFrame::TypeFieldsOffset + 1 + nameLength, count);
    Environment().net.memory.ReceivedFileStarted(m_storedName);
    return true;
}

bool OFilePacket::OpenTarget(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Offset 0 means the answer carries the whole file, so a new partial file is created.
    if (m_continueAt == 0)
        return m_target.Create(path, root);
    // The missing bytes only: without the partial file they belong to, they
    // are no file at all and are dropped.
    if (m_target.Continue(path, root, m_continueAt))
        return true;
    log::Stream(log::Frames) << "continued file without its partial file, content dropped\n";
    return false;
}

bool OFilePacket::AddFrame(const OFrame& frame) {
    const std::size_t count = TakeReceived(OFrame::ContinuationCapacity);
    m_target.Write(frame.GetWireImage().data() + OFrame::ContinuationContentOffset, count);
    return true;
}

void OFilePacket::OnReceived() {
    // Must be read before Close, after which the target no longer tells whether a file was ever
    // opened.
    const bool created = m_target.IsOpen();
    // Close must succeed and every declared byte must have arrived: 700 of 1000 bytes leaves the
    // partial file under its temporary name, where a later continuation can find it.
    const bool complete = m_target.Close() && GetDone() == GetLength();
    std::error_code error;
    if (created && complete)
        std::filesystem::rename(PartialFilePath(m_localPath), m_localPath, error);
    if (created && complete && !error)
        OfferInstaller();
    // Runs on every outcome, including a refused name or a failed rename.
    Environment().net.memory.ReceivedFileEnded();
}

void OFilePacket::OfferInstaller() {
    // Installer names sit under consecutive string ids; the first missing id ends the list.
    for (unsigned id = FirstInstallerName; id < FirstInstallerName + InstallerNameLimit && HasString(id);
         ++id) {
        if (!EqualNoCase(LoadString(id), m_storedName))
            continue;
        MessageBoxRequest question;
        question.owner = Environment().net.mainFrame;
        question.title = "Setup browser";
        question.text = "Vuoi chiudere il client e procedere \r\n alla installazione del browser?";
        question.icon = PromptIcon::Question;
        question.buttons = PromptButtons::YesNo;
        if (Environment().net.prompts.ShowMessage(question) != PromptAnswer::Yes)
            continue;
        // The client is asked to close only once the installer has started. The close is posted
        // rather than called, so this packet finishes its work first.
        if (Environment().installer.Launch(m_localPath))
            Environment().net.queue.Post(Environment().net.mainFrame, msg::WM_CLOSE, 0, 0);
        return;
    }
}

} // namespace vnt

/*
 * Carries a numbered item between a file and frames. When receiving, SetItemNumber must come
 * before FirstFrame, which derives the cache path from the number and creates the file that later
 * frames extend. When sending, SetSource fixes the length, and the source is opened as the first
 * header is built.
 */
#include "net/OItemPacket.h"

#include <limits>
#include <string>
#include <system_error>

#include "platform/Directories.h"

namespace vnt {
namespace {

// The item number takes the first four bytes of the type fields; content follows it.
constexpr std::size_t ItemContentOffset = OFrame::TypeFieldsOffset + 4;

std::string ItemPath(std::uint32_t number) {
    // Number 42 gives "\ITEMS\42.ITM".
    return "\\ITEMS\\" + std::to_string(number) + ".ITM";
}

} // namespace

OItemPacket::OItemPacket(PacketEnvironment& environment) : OPacket(environment, OFrame::Item) {}

void OItemPacket::SetItemNumber(std::uint32_t number) {
    m_itemNumber = number;
    m_localPath = Environment().net.directories.ClientPath(ItemPath(number));
}

bool OItemPacket::SetSource(const std::filesystem::path& source) {
    std::error_code error;
    const auto size = std::filesystem::file_size(source, error);
    // A missing or unreadable file, or one too big for the 32-bit length, leaves the packet
    // unchanged.
    if (error || size > std::numeric_limits<std::uint32_t>::max())
        return false;
    m_sourcePath = source;
    SetLength(static_cast<std::uint32_t>(size));
    return true;
}

void OItemPacket::PrepareHeader(OFrame& frame) {
    frame.SetItemNumber(m_itemNumber);
    m_source.open(m_sourcePath, std::ios::binary | std::ios::in);
}

void OItemPacket::ReadContent(std::uint8_t* destination, std::size_t count) {
    if (m_source.is_open())
        m_source.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
}

bool OItemPacket::FirstFrame(const OFrame& frame) {
    // Taken before the file is created, so progress stays right even when the item cannot be
    // stored.
    const std::size_t count = TakeReceived(OFrame::FirstFrameCapacity(OFrame::Item));
    const Directories& directories = Environment().net.directories;
    directories.ClientFolder("\\ITEMS\\");
    m_localPath = directories.ClientPath(ItemPath(m_itemNumber));
    if (!m_localPath.empty() && m_target.Create(m_localPath, directories.ClientDirectory()))
        m_target.Write(frame.GetWireImage().data() + ItemContentOffset, count);
    return true;
}

bool OItemPacket::AddFrame(const OFrame& frame) {
    const std::size_t count = TakeReceived(OFrame::ContinuationCapacity);
    m_target.Write(frame.GetWireImage().data() + OFrame::ContinuationContentOffset, count);
    return true;
}

} // namespace vnt

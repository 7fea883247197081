// The emulator's reader of certification frames on arbitrary bytes.
#include "core/CertificationFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vntd::CertificationFrame frame;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)vntd::CertificationFrame::ExpectedSize(bytes);
    // The 21-byte bound on the user name holds for a Complete frame; after another status the
    // frame's fields are not looked at.
    if (vntd::CertificationFrame::Parse(bytes, frame) == vntd::CertificationFrame::Status::Complete &&
        frame.user.size() > 21)
        __builtin_trap();
    return 0;
}

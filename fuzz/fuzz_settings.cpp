// Loads fuzz bytes as the settings file and reads every setting.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/OSettings.h"

namespace {

// The lambda runs on the first call only, so one process keeps a single folder and rewrites the
// same file for every input.
std::filesystem::path SettingsPath() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnt-fuzz-settings-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in pattern itself, so the path below must
        // be built from pattern after this call.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern) / "VNT.INI";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = SettingsPath();
    {
        // Truncating drops the previous input's bytes, and the inner block closes the stream, so
        // the whole input is in the file before ProfileFile is given the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A new object for each input keeps settings loaded from an earlier one out of this run.
    vnt::OSettings settings(vnt::ProfileFile(path), nullptr, "ABCDE");
    settings.Load();

    std::size_t sink = settings.GetUserName().size() + settings.GetPassword().size() +
                       settings.MessageFont().size() + settings.ServerAddress().size();
    sink += static_cast<std::size_t>(settings.FrameTimeout() + settings.RequestTimeout() +
                                     settings.ConnectTime() + settings.AddressPort() +
                                     settings.CertificationPort() + settings.Urgent() + settings.Normal() +
                                     settings.Advertising() + settings.Attach());
    sink += settings.SavePassword() + settings.SendOutboxAtStart() + settings.DownloadMailAtStart() +
            settings.FirstStart() + settings.FirstRegistration() + settings.Sound() +
            settings.UseRemoteAccess();
    // The keys come from the class's own list, so viewer entries under other names in the input
    // are not asked for here.
    for (const char* key : vnt::OSettings::ViewerKeys())
        sink += settings.GetViewer(key).size();
    const vnt::RegistrationData registration = settings.CurrentRegistration();
    for (const std::string& value : registration.personalData)
        sink += value.size();
    sink += settings.CurrentGeneralPreferences().htmlViewer.size();
    sink += settings.CurrentConnectionPreferences().accessNumber.size();
    sink += settings.TelPrimary().size() + settings.UsePAP();
    // Keeps the reads from being optimised away.
    asm volatile("" : : "g"(sink) : "memory");
    return 0;
}

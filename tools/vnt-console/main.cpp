// vnt-console: connects to the service with the client's own channel,
// certifies, then sends each line of standard input as a command request and
// prints each answer. Exit 0 after the last answer; non-zero when connecting,
// certifying or a request fails.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

#include "ConsoleFrame.h"
#include "app/SettingsConnection.h"
#include "dialup/ImmediateDialUp.h"
#include "net/ODataPacket.h"
#include "net/OFilePacket.h"
#include "net/OItemPacket.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "net/ProtocolLog.h"
#include "platform/Cp1252.h"
#include "platform/Directories.h"
#include "platform/Log.h"
#include "platform/ProfileFile.h"
#include "settings/OSettings.h"

namespace {

// An unset optional leaves the value in the settings copy as it is; only what the command line
// gives is written over it.
struct Options {
    std::optional<std::string> host;
    std::optional<int> addressPort;
    std::optional<int> certificationPort;
    std::optional<std::string> user;
    bool protocolLog = false;
};

int Usage() {
    std::cerr << "uso: vnt-console [--host INDIRIZZO] [--address-port N] [--cert-port N] [--user NOME]"
                 " [--protocol-log]\n"
                 "  con --user la prima riga dello standard input e' la password\n";
    return 64;
}

// Gives nothing on an unknown argument, a missing value or a bad number, and main then prints the
// usage text and exits with 64. A repeated option keeps its last value.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Steps i past the value it takes, so the loop does not read that value as an option.
        // Whatever follows is taken as it stands: --host --user makes --user the host.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Digits and length are checked before std::stoi, which would throw on letters or on a
        // number too large for int. Five digits cannot overflow, and the last test holds them to
        // the port range: 0 and 65535 pass, 65536 does not.
        auto number = [&]() -> std::optional<int> {
            const auto text = value();
            if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos ||
                text->size() > 5 || std::stoi(*text) > 65535) {
                return std::nullopt;
            }
            return std::stoi(*text);
        };
        if (argument == "--host") {
            if (!(options.host = value())) {
                return std::nullopt;
            }
        } else if (argument == "--address-port") {
            if (!(options.addressPort = number())) {
                return std::nullopt;
            }
        } else if (argument == "--cert-port") {
            if (!(options.certificationPort = number())) {
                return std::nullopt;
            }
        } else if (argument == "--user") {
            if (!(options.user = value())) {
                return std::nullopt;
            }
        } else if (argument == "--protocol-log") {
            options.protocolLog = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The console works on a private copy of the settings, so its overrides and
// the user name written after certification never touch the client's file.
std::optional<std::filesystem::path> PrivateSettingsFolder(const vnt::Directories& real) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vnt-console-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in pattern's own buffer, so folder can be
    // built from it only afterwards. The directory is created open to its owner alone.
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    const std::filesystem::path folder = pattern;
    std::error_code error;
    if (std::filesystem::exists(real.SettingsFile(), error)) {
        std::filesystem::copy_file(real.SettingsFile(), folder / real.SettingsFile().filename(), error);
    }
    return folder;
}

// The handle must belong to a request not yet completed, as the packets are read from it. Each
// packet is printed by its actual class; one that matches none of the three prints nothing.
void PrintAnswer(vnt::OTcpIpChan& channel, int handle) {
    const vnt::ORequest& request = channel.Requests().Get(static_cast<unsigned>(handle));
    if (const auto text = request.GetCommandText()) {
        std::cout << "comando: " << vnt::Cp1252ToUtf8(*text) << (text->ends_with('\n') ? "" : "\n");
    }
    for (const auto& packet : request.Packets()) {
        if (const auto* data = dynamic_cast<const vnt::ODataPacket*>(packet.get())) {
            std::cout << "dati [" << static_cast<int>(data->GetTag())
                      << "]: " << vnt::Cp1252ToUtf8(data->GetData()) << '\n';
        } else if (const auto* file = dynamic_cast<const vnt::OFilePacket*>(packet.get())) {
            std::error_code error;
            std::cout << "file: " << file->GetLocalPath().string() << " ("
                      << std::filesystem::file_size(file->GetLocalPath(), error) << " byte)\n";
        } else if (const auto* item = dynamic_cast<const vnt::OItemPacket*>(packet.get())) {
            std::error_code error;
            std::cout << "elemento " << item->GetItemNumber() << ": " << item->GetLocalPath().string() << " ("
                      << std::filesystem::file_size(item->GetLocalPath(), error) << " byte)\n";
        }
    }
}

} // namespace

// Exit codes: 64 for wrong usage, 70 without a temporary folder, 2 when not connected, 3 when a
// request is not created, 4 when the connection or the answer is lost. Once the folder exists,
// failures set status rather than return, so that its removal at the end is reached.
int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        return Usage();
    }
    if (options->protocolLog) {
        vnt::log::Enable(vnt::log::Frames);
    }
    const vnt::Directories real = vnt::Directories::FromEnvironment("vnt");
    const std::optional<std::filesystem::path> folder = PrivateSettingsFolder(real);
    if (!folder) {
        std::cerr << "vnt-console: impossibile creare la cartella temporanea delle impostazioni\n";
        return 70;
    }
    const vnt::Directories directories(*folder, real.ClientDirectory(), "vnt");
    vnt::ProfileFile profile(directories.SettingsFile());
    // The overrides must be written before profile is moved into settings and loaded.
    if (options->host) {
        profile.WriteString("System", "TcpipAddr", *options->host);
    }
    if (options->addressPort) {
        profile.WriteInt("System", "AddressPort", *options->addressPort);
    }
    if (options->certificationPort) {
        profile.WriteInt("System", "CertificationPort", *options->certificationPort);
    }
    if (options->user) {
        // The settings file, like the certification frame, holds CP1252.
        profile.WriteString("User", "Username", vnt::Utf8ToCp1252(*options->user));
        profile.WriteInt("User", "AlreadyCertified", 1);
    }
    profile.WriteInt("System", "Sound", 0);
    vnt::OSettings settings(std::move(profile), nullptr);
    settings.Load();

    std::string password = settings.GetPassword();
    // With --user the password is the first line of standard input, read here so that the command
    // loop starts at the second. A carriage return left by CRLF input is removed, since it would
    // otherwise become part of the password.
    if (options->user) {
        std::getline(std::cin, password);
        if (!password.empty() && password.back() == '\r') {
            password.pop_back();
        }
    }

    // From here on later objects are handed earlier ones, and destruction runs in reverse, so the
    // channel goes before the sockets, frame and queue it was given. Keep this order.
    vnt::PolledMessageQueue queue;
    vnt::ConsoleFrame frame(queue, std::cerr);
    vnt::SettingsConnection connection(settings);
    vnt::NetContext net{queue, frame, connection, connection, directories, queue.Register(frame), &frame};
    vnt::ImmediateDialUp dialUp;
    vnt::OSocketLib sockets(queue, connection, dialUp);
    // Each frame is printed as it goes, with the fields the client's log window
    // shows; made before the channel, which may still deliver frames as it closes.
    vnt::ProtocolLog protocolLog(1);
    vnt::OTcpIpChan channel(net, frame, sockets);
    // Until this call the frame ignores messages, so it comes ahead of Connect and of timer 1,
    // which the frame turns into the channel's Tick.
    frame.Attach(channel, net);
    if (options->protocolLog) {
        protocolLog.SetListener([](const vnt::ProtocolLogEntry& entry) {
            std::cerr << vnt::FormatProtocolLogEntry(entry) << '\n';
        });
        channel.SetFrameObserver(&protocolLog);
    }
    frame.SetCredentials(settings.GetUserName(), vnt::Utf8ToCp1252(password));
    queue.SetTimer(net.mainFrame, 1, channel.GetTickInterval());

    int status = 0;
    if (!channel.Connect()) {
        std::cerr << "vnt-console: connessione o certificazione non riuscita\n";
        status = 2;
    } else {
        // 65535 means no limit on the seconds and is shown as a dash for the messages: 600 prints
        // as 600 secondi, 65535 as nessun limite di tempo.
        const auto& counters = frame.ServiceCounters();
        std::cout << "certificato: " << counters.days << " gg, "
                  << (counters.seconds == 65535 ? std::string("nessun limite di tempo")
                                                : std::to_string(counters.seconds) + " secondi")
                  << ", "
                  << (counters.messages == 65535 ? std::string("-") : std::to_string(counters.messages))
                  << " msg\n";
        std::string line;
        while (status == 0 && std::getline(std::cin, line)) {
            if (line.empty()) {
                continue;
            }
            const int handle = channel.CreateRequest(vnt::ORequest::ClientKind, 19, 4);
            if (handle < 0 || !channel.AddCommand(handle, vnt::Utf8ToCp1252(line))) {
                std::cerr << "vnt-console: richiesta non creata\n";
                status = 3;
                break;
            }
            // A copy taken before submitting: when no command comes with the answer, a changed
            // path is what shows that a file arrived.
            const auto lastFile = channel.Requests().LastReceivedFilePath();
            // Entries left from an earlier request would end the wait at once and pass for this
            // one's answer.
            frame.ReceivedCommands().clear();
            channel.Submit(handle, true, 0, vnt::NoWindow);
            // Three things end the wait: a command handed to the frame, the request becoming free,
            // or the connection going down. The last is tested again below, because RunUntil
            // returns true for it as well.
            const bool answered = frame.RunUntil(
                [&] {
                    return !frame.ReceivedCommands().empty() ||
                           channel.Requests().Get(static_cast<unsigned>(handle)).GetState() ==
                               vnt::ORequest::Free ||
                           !channel.IsConnected();
                },
                std::chrono::seconds(3600));
            if (!answered || !channel.IsConnected()) {
                std::cerr << "vnt-console: connessione chiusa prima della risposta\n";
                status = 4;
                break;
            }
            std::cout << "> " << line << '\n';
            if (!frame.ReceivedCommands().empty()) {
                // Printing comes first because PrintAnswer reads the packets through the same
                // handle that is then completed.
                PrintAnswer(channel, handle);
                channel.CompleteRequest(handle);
            } else if (channel.Requests().LastReceivedFilePath() != lastFile) {
                const auto& path = channel.Requests().LastReceivedFilePath();
                std::error_code error;
                std::cout << "file: " << path.string() << " (" << std::filesystem::file_size(path, error)
                          << " byte)\n";
            } else {
                std::cout << "(risposta senza comando)\n";
            }
        }
        channel.Disconnect();
    }
    // The settings copy goes with the folder. A failed removal is ignored and leaves the exit
    // status as it was.
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
    return status;
}

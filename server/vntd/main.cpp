// vntd: the service's address, certification and data hosts on this machine.
//
//   vntd --data DIR [--host 127.0.0.1] [--address-port 778] [--cert-port 789]
//        [--data-port 7900] [--data-ports 4] [--announce ADDR] [--drop-download-after N] [--verbose]
//        [--idle-timeout 900] [--max-per-address 64] [--max-certifications 512]
//        [--max-data 1024] [--max-address 128] [--backlog 1024] [--hash-threads 0]
//        [--session-memory 32] [--total-memory 512]
//   vntd --data DIR --add-user NAME      (password on standard input)
//
// Port 0 picks a free port; the ports in use are printed on one line:
//   vntd: address HOST:PORT certification HOST:PORT data HOST:PORT

#include "core/Server.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

// What the command line asked for. A set addUser turns the run into adding one subscriber instead
// of serving.
struct Options {
    vntd::ServerConfig config;
    std::optional<std::string> addUser;
    bool verbose = false;
};

void PrintUsage() {
    std::cerr << "usage: vntd --data DIR [--host ADDR] [--address-port N] [--cert-port N] [--data-port N]\n"
                 "            [--data-ports N] [--announce ADDR] [--drop-download-after N] [--verbose]\n"
                 "            [--idle-timeout SECONDS] [--max-per-address N] [--max-certifications N]\n"
                 "            [--max-data N] [--max-address N] [--backlog N] [--hash-threads N]\n"
                 "            [--session-memory MIB] [--total-memory MIB]\n"
                 "       vntd --data DIR --add-user NAME   (reads the password from standard input)\n";
}

// The whole text must be a decimal number no greater than 65535, and port is left untouched on
// failure. "7900" gives 7900; "79x0" stops at the x and fails, "70000" fails the range test.
bool ParsePort(const std::string& text, std::uint16_t& port) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // Empty text leaves end at the terminator with value 0, so without its own test it would pass
    // as port 0.
    if (text.empty() || *end != '\0' || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Like ParsePort but with the caller's upper bound. The result is written to value even when the
// text is refused, so callers use it only after a true return.
bool ParseCount(const std::string& text, unsigned long long& value, unsigned long long most) {
    char* end = nullptr;
    // strtoull reports overflow through errno and leaves it alone on success, so an old error
    // would otherwise look like one of this call.
    errno = 0;
    value = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the number round, so "-1" would become the largest
    // value; the sign is refused here instead.
    return !text.empty() && text[0] != '-' && *end == '\0' && errno == 0 && value <= most;
}

// The settings of limits: a number each, into the configuration.
bool ParseLimit(const std::string& option, const std::string& text, vntd::ServerConfig& config) {
    unsigned long long value = 0;
    // As wide as value, so the products below are computed in at least 64 bits: --session-memory
    // 32 becomes 32 * 1048576 = 33554432 bytes.
    constexpr unsigned long long Mebibyte = 1u << 20;
    // Zero is refused for these limits; only --hash-threads calls ParseCount directly and so takes
    // 0 as well.
    auto at_least_one = [&](unsigned long long most) { return ParseCount(text, value, most) && value >= 1; };
    // Name and range are tested together: a known option with a bad number matches no later name
    // either and ends in the last else, refused just like an unknown option.
    if (option == "--idle-timeout" && at_least_one(7 * 24 * 3600))
        config.session.idleTimeout = std::chrono::seconds(value);
    else if (option == "--max-per-address" && at_least_one(1'000'000))
        config.caps.perAddress = value;
    else if (option == "--max-certifications" && at_least_one(1'000'000))
        config.caps.certification = value;
    else if (option == "--max-data" && at_least_one(1'000'000))
        config.caps.data = value;
    else if (option == "--max-address" && at_least_one(1'000'000))
        config.caps.address = value;
    else if (option == "--backlog" && at_least_one(65535))
        config.listenBacklog = static_cast<int>(value);
    else if (option == "--hash-threads" && ParseCount(text, value, 256))
        config.hashThreads = static_cast<unsigned>(value);
    else if (option == "--data-ports" && at_least_one(64))
        config.dataPortCount = static_cast<unsigned>(value);
    else if (option == "--session-memory" && at_least_one(64 * 1024))
        config.session.maxHeldBytes = value * Mebibyte;
    else if (option == "--total-memory" && at_least_one(1024 * 1024))
        config.maxHeldBytes = value * Mebibyte;
    else
        return false;
    return true;
}

// Reads options in pairs of name and value, --verbose alone standing by itself. A repeated option
// overwrites the earlier one. A missing value, a refused number, an unknown name or the absence of
// --data gives nothing, and main then prints the usage.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    bool haveData = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--verbose") {
            options.verbose = true;
            continue;
        }
        // From here on the option needs a value, so a name at the end of the line is an error. The
        // ++i below consumes the value, which is why it is never read as an option, even if it
        // starts with dashes.
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (argument == "--data") {
            options.config.dataDirectory = value;
            haveData = true;
        } else if (argument == "--host") {
            options.config.host = value;
        } else if (argument == "--announce") {
            options.config.announcedAddress = value;
        } else if (argument == "--add-user") {
            options.addUser = value;
        } else if (argument == "--address-port") {
            if (!ParsePort(value, options.config.addressPort))
                return std::nullopt;
        } else if (argument == "--cert-port") {
            if (!ParsePort(value, options.config.certificationPort))
                return std::nullopt;
        } else if (argument == "--data-port") {
            if (!ParsePort(value, options.config.dataPort))
                return std::nullopt;
        } else if (argument == "--drop-download-after") {
            // Test option: frames of a download after which the data connection drops.
            std::uint16_t frames = 0;
            // ParsePort is used for its range only: a frame count from 0 to 65535.
            if (!ParsePort(value, frames))
                return std::nullopt;
            options.config.session.dropAfterFileFrames = frames;
        } else if (!ParseLimit(argument, value, options.config)) {
            return std::nullopt;
        }
    }
    if (!haveData)
        return std::nullopt;
    return options;
}

// Turns echo off only when standard input is a terminal; piped input is read without a prompt. The
// prompt goes to standard error, which keeps standard output for the result line.
std::string ReadPassword() {
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        // Changed on a copy, so that saved can put back the terminal's exact settings after the
        // read.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed, so the line is ended here.
        std::cerr << '\n';
    }
    // getline removes the newline but not a carriage return before it: a piped "abc\r\n" arrives
    // as "abc\r" and becomes "abc".
    while (!password.empty() && (password.back() == '\r' || password.back() == '\n'))
        password.pop_back();
    return password;
}

// Needs options.addUser to be set, which main checks. The store is opened before the password is
// read, so an unusable folder is reported without asking for one.
int AddUser(const Options& options) {
    vntd::UserStore users;
    std::string reason;
    std::error_code ignored; // Open reports a folder that is not there
    std::filesystem::create_directories(options.config.dataDirectory, ignored);
    if (!users.Open((options.config.dataDirectory / "vntd.sqlite").string(), options.config.store, reason)) {
        std::cerr << "vntd: " << reason << '\n';
        return 1;
    }
    const std::string password = ReadPassword();
    if (!users.AddUser(*options.addUser, password, options.config.store.newSubscriber, reason)) {
        std::cerr << "vntd: " << reason << '\n';
        return 1;
    }
    std::cout << "vntd: subscriber " << *options.addUser << " added\n";
    return 0;
}

} // namespace

// Exit codes: 2 for a command line that cannot be used, 1 when the server cannot start or the
// subscriber cannot be added, 0 otherwise.
int main(int argc, char** argv) {
    auto options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    if (options->addUser)
        return AddUser(*options);

    // Signals arrive as a readable descriptor in the poll loop, so shutdown
    // happens between two steps of the loop, never in the middle of one.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A signal that is not blocked would still take its default action and end the process instead
    // of waiting in the descriptor. This comes before server.Start because a new thread inherits
    // the mask of the one that creates it.
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int stopFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    // Writing to a connection the peer has closed then fails with EPIPE instead of ending the
    // whole process.
    std::signal(SIGPIPE, SIG_IGN);

    if (options->verbose)
        options->config.log = &std::cerr;
    vntd::Server server;
    const auto started = server.Start(options->config);
    if (!started.ok) {
        std::cerr << "vntd: " << started.error << '\n';
        return 1;
    }
    const std::string& host = options->config.host;
    // The ports come from the start result, not the options, since a requested 0 is replaced by
    // the port picked. endl flushes, so a program reading this through a pipe gets the line before
    // the loop begins.
    std::cout << "vntd: address " << host << ':' << started.ports.address << " certification " << host << ':'
              << started.ports.certification << " data " << host << ':' << started.ports.data << std::endl;
    server.RunUntilStopped(stopFd);
    if (stopFd >= 0)
        ::close(stopFd);
    return 0;
}

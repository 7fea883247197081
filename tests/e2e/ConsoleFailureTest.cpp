// vnt-console against a scripted service on loopback: every way the attempt
// can fail ends the program with a non-zero status, and what it sends is the
// certification frame the service expects.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackService.h"
#include "support/TempDirectory.h"
#include "wire/CertificationAnswer.h"

// POSIX leaves this declaration to the program; RunConsole copies the entries into the child's
// environment.
extern char** environ;

namespace vnt::test {
namespace {

// What the certification server does once it has the client's frame.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Gets the connected socket and must leave it open: Serve still reads from it and closes it
    // afterwards.
    std::function<void(int certification)> answer;
};

std::string Encoded(const CertificationAnswer& answer) {
    const auto wire = answer.Encode();
    return std::string(wire.begin(), wire.end());
}

// The order matters: the user name test picks the refusal by its index, 1. The malformed answer
// has the full size, so it is its content that is wrong and not its length.
std::vector<FailureCase> FailureCases() {
    return {
        {"MalformedAnswer", [](int fd) { WriteBytes(fd, std::string(CertificationAnswer::Size, 'X')); }},
        {"Refused",
         [](int fd) {
             CertificationAnswer answer;
             answer.verdict = 3;
             answer.message = "Utente sconosciuto";
             WriteBytes(fd, Encoded(answer));
         }},
        {"ClosedWithoutAnswer", [](int) {}},
        {"DataPortNobodyListensOn",
         [](int fd) {
             CertificationAnswer answer;
             // Certification succeeds here, so the attempt can fail only later, when the client
             // opens the data connection.
             answer.verdict = CertificationAnswer::Certified;
             answer.dataPort = 1; // privileged and closed on loopback
             WriteBytes(fd, Encoded(answer));
         }},
    };
}

// The test thread runs the console while a second thread plays both servers. The order is Serve,
// RunConsole, join; m_frame is written by the service thread and may be read only after the join.
class ConsoleFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    // Runs the console with the user name and password on its standard input;
    // returns its exit status, or -1 when it had to be stopped after the bound.
    int RunConsole(const std::string& user, std::chrono::seconds bound) {
        const std::string program = std::string(VNT_BINARY_DIR) + "/bin/vnt-console";
        const std::string addressPort = std::to_string(m_address.Port());
        const std::string certificationPort = std::to_string(m_certification.Port());
        std::vector<std::string> arguments{program,           "--host",    "127.0.0.1",
                                           "--address-port",  addressPort, "--cert-port",
                                           certificationPort, "--user",    user};
        // Holds pointers into the strings of arguments, so that vector must not change until the
        // spawn is done. The null at the end is required by posix_spawn.
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::array<int, 2> input{};
        // O_CLOEXEC keeps the child from inheriting the write end; with a copy of it open, the
        // child would never see the end of its own input. The dup2 below gives it a standard input
        // without that flag.
        EXPECT_EQ(::pipe2(input.data(), O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child starts in the temporary folder, so files it names by relative path land there.
        posix_spawn_file_actions_addchdir_np(&actions, m_folder.Path().c_str());
        // Must outlive the spawn call, because the environment array holds a pointer to its
        // characters.
        const std::string windows = "VNT_WINDOWS_DIR=" + m_folder.Path().string();
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.push_back(*entry);
        }
        environment.push_back(const_cast<char*>(windows.c_str()));
        environment.push_back(nullptr);
        pid_t child = -1;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
        // The actions and the read end are released before the result is checked, so both outcomes
        // clean up.
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        // These eight bytes fit in the pipe's buffer, so the write need not wait for the console
        // to read. Closing the pipe afterwards marks the end of input.
        WriteBytes(input[1], "segreto\n");
        ::close(input[1]);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return -1;
        }
        const auto deadline = std::chrono::steady_clock::now() + bound;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running, so the loop can watch
        // the deadline between polls.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                // The blocking wait after the kill collects the child, so no zombie is left.
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Death by a signal also gives -1, so a crash does not count as an orderly failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Plays the address and certification servers once; keeps the frame received.
    std::thread Serve(std::function<void(int)> answer) {
        // The thread uses the fixture through this, so the caller must join it before the test
        // ends.
        return std::thread([this, answer = std::move(answer)] {
            // Both accepts have a time limit, so the join returns even when the console never
            // connects.
            const int address = m_address.Accept(20000);
            if (address < 0) {
                return;
            }
            // The reply is the address as text with its terminating zero, which has to be added
            // explicitly.
            WriteBytes(address, std::string("127.0.0.1") + '\0');
            const int certification = m_certification.Accept(20000);
            ::close(address);
            if (certification < 0) {
                return;
            }
            m_frame = ReadBytes(certification, 45, 20000);
            answer(certification);
            // Held open for a moment: the client must not wait for the close.
            ReadBytes(certification, 1, 3000);
            ::close(certification);
        });
    }

    TempDirectory m_folder;
    Listener m_address;
    Listener m_certification;
    std::string m_frame;
};

TEST_P(ConsoleFailureTest, EndsWithAFailureStatusLongBeforeTheConnectTimeOut) {
    std::thread service = Serve(GetParam().answer);
    const auto started = std::chrono::steady_clock::now();
    const int status = RunConsole("mario", std::chrono::seconds(60));
    service.join();
    // Rejects 0, a success, as well as -1, a console that crashed, hung or did not start.
    EXPECT_GT(status, 0);
    // Stricter than the 60 seconds given to RunConsole: a console that fails after 40 seconds
    // returns a valid status but fails here. The time includes the join.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

INSTANTIATE_TEST_SUITE_P(Failures, ConsoleFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but has no parameter, so it must not call GetParam.
TEST_F(ConsoleFailureTest, UserNameTravelsInTheCodePageOfTheWire) {
    std::thread service = Serve(FailureCases()[1].answer); // refused
    RunConsole("Niccol\xC3\xB2", std::chrono::seconds(60));
    service.join();
    ASSERT_EQ(m_frame.size(), 45u);
    // The name goes in as UTF-8, where the last letter takes two bytes, C3 B2, and travels as the
    // single byte F2. Seven characters and the terminating zero make the 8 bytes compared,
    // starting after the frame's first byte.
    EXPECT_EQ(m_frame.substr(1, 8), std::string("Niccol\xF2") + '\0');
}

} // namespace
} // namespace vnt::test

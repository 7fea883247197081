#pragma once

#include "core/Server.h"

#include "WireHelpers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace server_test {

using namespace std::chrono_literals;
using vntd::UniqueFd;

// Drives the server in this thread while a plain blocking client talks to it:
// every wait pumps RunOnce and gives up after a bound.
class ServerLoopbackFixture : public ::testing::Test {
protected:
    // What a suite changes in the configuration before the server starts.
    virtual void Configure(vntd::ServerConfig&) {}

    void SetUp() override {
        vntd::ServerConfig config;
        config.dataDirectory = m_directory.Path();
        config.addressPort = 0;
        config.certificationPort = 0;
        config.dataPort = 0;
        config.oneShotTimeout = 300ms;
        config.store.hashIterations = 10;
        config.session.ackTimeout = 500ms;
        config.log = &m_log;
        Configure(config);
        const auto started = m_server.Start(config);
        ASSERT_TRUE(started.ok) << started.error;
        m_ports = started.ports;
    }

    // from: the loopback source address to connect from (127.0.0.1 by default).
    UniqueFd Connect(std::uint16_t port, std::uint32_t from = INADDR_LOOPBACK) {
        UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (from != INADDR_LOOPBACK) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            source.sin_addr.s_addr = htonl(from);
            EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
    void Write(const UniqueFd& fd, std::string_view bytes) {
        ASSERT_EQ(::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Reads until count bytes arrived, the peer closed, or the bound ran out.
    // The bounds are generous: a busy machine (a build beside the tests) can
    // take seconds for a certification hashed with many iterations.
    std::string Read(const UniqueFd& fd, std::size_t count, bool* closed = nullptr,
                     std::chrono::milliseconds bound = 15000ms) {
        std::string bytes;
        const auto until = std::chrono::steady_clock::now() + bound;
        while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
            m_server.RunOnce(5);
            char buffer[4096];
            const ssize_t got =
                ::recv(fd.Get(), buffer, std::min(sizeof buffer, count - bytes.size()), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                if (closed)
                    *closed = true;
                break;
            }
            if (got > 0)
                bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    // Pumps the server until the condition holds or the bound runs out.
    template <typename Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds bound = 15000ms) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!condition() && std::chrono::steady_clock::now() < until)
            m_server.RunOnce(5);
        return condition();
    }
    bool ClosedByServer(const UniqueFd& fd) {
        bool closed = false;
        Read(fd, 1, &closed);
        return closed;
    }

    static std::string Field(std::string_view text, std::size_t width) {
        std::string field(width, '\0');
        std::memcpy(field.data(), text.data(), std::min(text.size(), width - 1));
        return field;
    }
    static std::string CertificationBytes(std::uint8_t code, std::string_view user,
                                          std::string_view password) {
        std::string bytes = std::string(1, static_cast<char>(code)) + Field(user, 21) + Field(password, 16) +
                            Field("2.10a", 7);
        if (code == 37)
            bytes.resize(915, '\0');
        return bytes;
    }
    std::string Certify(std::string_view bytes) {
        UniqueFd fd = Connect(m_ports.certification);
        Write(fd, bytes);
        return Read(fd, 200);
    }
    static std::uint16_t DataPortOf(std::string_view answer) {
        return answer.size() < 128 ? 0
                                   : static_cast<std::uint16_t>(static_cast<std::uint8_t>(answer[126]) << 8 |
                                                                static_cast<std::uint8_t>(answer[127]));
    }
    // Certifies demo and opens its data connection on the port the answer named.
    UniqueFd OpenDataSession() {
        const std::string answer = Certify(CertificationBytes(18, "demo", "varneta"));
        EXPECT_EQ(answer.size(), 128u);
        return Connect(DataPortOf(answer));
    }
    // Sends a request frame by frame, each after the server's acknowledgement.
    void SendRequest(const UniqueFd& fd, const std::vector<vnt::OFrame>& frames) {
        for (const auto& frame : frames) {
            Write(fd, wire::Bytes(frame));
            ASSERT_EQ(Read(fd, 1), "\x40");
        }
    }
    std::vector<vnt::OFrame> ReceiveAnswer(const UniqueFd& fd, std::size_t bound = 10000) {
        std::vector<vnt::OFrame> frames;
        vntd::IncomingRequest assembler;
        vntd::ReceiveLimits limits;
        limits.uploadDirectory = m_directory.Path() / "client";
        while (frames.size() < bound) {
            const std::string bytes = Read(fd, vnt::OFrame::Size);
            if (bytes.size() != vnt::OFrame::Size)
                break;
            frames.push_back(wire::FrameOf(bytes));
            Write(fd, "\x40");
            if (assembler.AddFrame(frames.back(), limits) == vntd::IncomingRequest::Outcome::Complete)
                break;
        }
        return frames;
    }

    vnt::test::TempDirectory m_directory;
    std::ostringstream m_log;
    vntd::Server m_server;
    vntd::BoundPorts m_ports;
};

} // namespace server_test

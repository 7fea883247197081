// An inbox of 10,000 messages: the mailbox's list filled from inbox.ini (the
// file read line by line and every row added to the list box), against
// Python's configparser reading the same file in the same run. Goal: at most
// 0.1 s for the fill.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "forms/model/CurrentTarget.h"
#include "forms/script/CommandSender.h"
#include "mail/CMailDoc.h"
#include "mail/MailDownloadList.h"
#include "mail/ui/CMailView.h"
#include "platform/Directories.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/ui/CPictureListBox.h"

namespace {

// The file writer, the check on the list box and the row count tested in Python share this number,
// so a change here keeps all three in step.
constexpr int MessageCount = 10000;

class NoSender final : public vnt::CommandSender {
public:
    bool Send(const vnt::ServerRequest&) override { return false; }
};

class NoWindows final : public vnt::MailMessageWindows {
public:
    void OpenMessage(vnt::MailMode, const vnt::OMailMessage&, const std::string&) override {}
};

// A client directory whose inbox index lists 10,000 messages.
struct Inbox {
    // The member folder is declared before directories, so the temporary directory already exists
    // when its paths are asked for here; the two declarations must keep that order.
    Inbox() : directories(folder.Folder("windows"), folder.Folder("client"), "vnt") {
        std::filesystem::create_directories(folder.Path() / "client" / "inbox");
        // The stream closes when the constructor ends, so the whole index is on disk before a
        // reader opens it. Binary mode keeps each \r\n exactly as written.
        std::ofstream out(IndexPath(), std::ios::binary);
        out << "[Messaggi]\r\n";
        char key[16];
        for (int i = 0; i < MessageCount; ++i) {
            std::snprintf(key, sizeof key, "MSG%8.8d", i);
            out << key << "=N\xA7mittente" << i % 97 << "@varneta.it\xA7"
                << "12/03/99 10:" << 10 + i % 50 << "\xA7Oggetto del messaggio numero " << i << "\r\n";
        }
    }
    std::filesystem::path IndexPath() const { return folder.Path() / "client" / "inbox" / "inbox.ini"; }

    vnt::test::TempDirectory folder;
    vnt::Directories directories;
};

// Seconds of each timed fill, from every call of the benchmark function, including the short trial
// calls the library makes to choose an iteration count.
std::vector<double> g_fill;
double g_python = -1;

void BM_MailboxViewFilledFromInbox(benchmark::State& state) {
    Inbox inbox;
    NoSender sender;
    NoWindows windows;
    vnt::MailDownloadList downloads{{}};
    vnt::CurrentTarget target;
    vnt::ScriptedPrompts prompts;
    vnt::CMailDoc mailbox(vnt::MailboxServices{sender, target, prompts, inbox.directories, windows, downloads,
                                               [] { return std::string("demo"); }, [] { return false; }});
    mailbox.OnNewDocument();
    auto view = std::make_unique<vnt::CMailView>();
    mailbox.AddView(*view);
    view->OnInitialUpdate();
    for (auto _ : state) {
        // Moves away from the inbox before the clock starts, so that each timed call is a change
        // of folder into it.
        view->SelectFolder(vnt::MailboxFolder::Server);
        const auto start = std::chrono::steady_clock::now();
        view->SelectFolder(vnt::MailboxFolder::Inbox);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // With UseManualTime only this figure is reported; the switch to Server and the count
        // check below stay out of it.
        state.SetIterationTime(took.count());
        g_fill.push_back(took.count());
        if (view->List()->GetCount() != MessageCount)
            state.SkipWithError("the list does not hold every message");
    }
    mailbox.RemoveView(*view);
}
BENCHMARK(BM_MailboxViewFilledFromInbox)->UseManualTime()->Unit(benchmark::kMillisecond);

// Python's configparser on the same file, timed inside Python (the
// interpreter's start-up is left out): the best of five reads.
double PythonConfigparserSeconds() {
    Inbox inbox;
    const std::string command =
        "python3 -c \"import configparser,sys,time\n"
        "best=9\n"
        "for _ in range(5):\n"
        "  t=time.perf_counter(); c=configparser.RawConfigParser(); c.optionxform=str\n"
        "  c.read(sys.argv[1], encoding='cp1252'); rows=[(k,v) for k,v in c['Messaggi'].items()]\n"
        "  best=min(best,time.perf_counter()-t)\n"
        "print(best if len(rows)==" +
        std::to_string(MessageCount) + " else -1)\" '" + inbox.IndexPath().string() + "'";
    // The inbox must outlive the pipe, since Python opens the file while this function waits; its
    // folder goes only on return.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    // If python3 is absent or the script fails, no number arrives and the result stays -1, the
    // same value the script prints for a wrong row count.
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(pipe);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, because Qt chooses its platform plugin there. A
    // value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Qt is shown only the program name, which leaves the benchmark flags in argv for Initialize.
    // QApplication keeps a reference to this variable, so it has to live as long as the
    // application.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_python = PythonConfigparserSeconds();
    // Empty when a filter left the benchmark out; there is then no median to take.
    if (!g_fill.empty()) {
        std::sort(g_fill.begin(), g_fill.end());
        const double median = g_fill[g_fill.size() / 2];
        // Without a Python result g_python is -1, which prints as -1000.0 ms with a ratio of 0.00.
        std::printf("inbox of %d messages: mailbox list filled in %.1f ms (median, goal <= 100 ms); "
                    "configparser %.1f ms (best of 5); ratio fill/configparser %.2f\n",
                    MessageCount, median * 1e3, g_python * 1e3, g_python > 0 ? median / g_python : 0.0);
    }
    return 0;
}

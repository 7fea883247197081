// Start-up of the client to an idle main window against a bare Qt program
// of the same shape (bench/startup/BareWindow.cpp): both offscreen, both
// stopped by the same preloaded hook at their first idle moment, run in
// turns so that the load of a shared machine falls on both alike. Prints
// the medians of wall time and peak memory (max RSS) and their ratios.
//
//   bench_startup [--runs N] [--client PATH]
//     N runs of each program (21 by default); PATH is another build of the
//     client to measure, such as an older one for a baseline.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    long maxRssKiB = 0;
    bool ok = false;
};

struct Subject {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> seconds;
    std::vector<double> rss;
};

// The environment of every run: offscreen, the quitting hook, and a home of
// its own so the client finds the same returning user's files each time.
void PrepareChildEnvironment(const std::filesystem::path& home) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LD_PRELOAD", VNT_BENCH_QUIT_HOOK, 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

Run RunOnce(const std::vector<std::string>& argv, const std::filesystem::path& home) {
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        PrepareChildEnvironment(home);
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.maxRssKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

bool Record(Subject& subject, const std::filesystem::path& home) {
    const Run run = RunOnce(subject.argv, home);
    if (!run.ok) {
        std::fprintf(stderr, "bench_startup: %s did not start and stop cleanly\n", subject.argv[0].c_str());
        return false;
    }
    subject.seconds.push_back(run.seconds);
    subject.rss.push_back(static_cast<double>(run.maxRssKiB));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::string clientPath = VNT_BENCH_CLIENT;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--client") == 0)
            clientPath = argv[i + 1];
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "vnt-bench-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_startup: mkdtemp");
        return 1;
    }
    const std::filesystem::path home = pattern;
    std::filesystem::create_directory(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    Subject client{"vnt", {clientPath, "--user-directory"}, {}, {}};
    Subject bare{"bare Qt window", {VNT_BENCH_BARE_WINDOW}, {}, {}};

    // The first start installs the user's folder and warms the file cache:
    // not timed, so that every timed start is a returning user's.
    const std::string loadBefore = LoadAverage();
    Subject warmClient = client;
    Subject warmBare = bare;
    bool ok = Record(warmClient, home) && Record(warmBare, home);
    // ABBA turns: neither program always goes first after the other.
    for (int i = 0; ok && i < runs; ++i) {
        Subject& first = i % 2 == 0 ? client : bare;
        Subject& second = i % 2 == 0 ? bare : client;
        ok = Record(first, home) && Record(second, home);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!ok)
        return 1;

    for (const Subject* subject : {&client, &bare})
        std::printf("%-15s median %7.1f ms (min %7.1f ms), max RSS median %7.1f MiB\n", subject->name,
                    Median(subject->seconds) * 1e3,
                    *std::min_element(subject->seconds.begin(), subject->seconds.end()) * 1e3,
                    Median(subject->rss) / 1024);
    std::printf("start-up to an idle main window, %d alternating runs each, load average %s -> %s: "
                "time %.2fx (goal <= 1.15), memory %.2fx (goal <= 1.10) the bare Qt window\n",
                runs, loadBefore.c_str(), LoadAverage().c_str(),
                Median(client.seconds) / Median(bare.seconds), Median(client.rss) / Median(bare.rss));
    return 0;
}

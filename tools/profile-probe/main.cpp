// profile-probe: runs a profile case file against the client's profile layer
// and prints one result line per operation, in the format of the recorded
// reference run, so the two can be compared with diff.
//
//   profile-probe CASES [--windows-dir DIR]
//
// Paths in the case file are relative to its folder; a bare file name (and
// "C:/windows/...") names DIR, by default work/windows beside the case file.

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/FileBytes.h"
#include "support/ProfileCaseRunner.h"

int main(int argc, char** argv) {
    std::string casesPath;
    std::filesystem::path windowsDirectory;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--windows-dir" && i + 1 < argc)
            windowsDirectory = argv[++i];
        else if (casesPath.empty())
            casesPath = argument;
        else
            casesPath.clear(), i = argc;
    }
    if (casesPath.empty()) {
        std::cerr << "usage: profile-probe CASES [--windows-dir DIR]\n";
        return 2;
    }
    const std::optional<std::string> cases = vnt::ReadFileBytes(casesPath);
    if (!cases) {
        std::cerr << "profile-probe: cannot read " << casesPath << "\n";
        return 1;
    }
    vnt::ProfileCaseOptions options;
    options.caseFolder = std::filesystem::absolute(casesPath).parent_path();
    options.windowsDirectory =
        windowsDirectory.empty() ? options.caseFolder / "work" / "windows" : windowsDirectory;
    std::error_code error;
    std::filesystem::create_directories(options.caseFolder / "work", error);
    const std::string output = vnt::RunProfileCases(*cases, options);
    std::fwrite(output.data(), 1, output.size(), stdout);
    return 0;
}

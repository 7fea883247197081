#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vnt {

// Runs a profile case file (one TAB-separated operation per line: file, seed,
// rm, flush, get, int, write, section, names, dump, save, and readonly 1|0,
// which sets or clears the read-only attribute of the file) against
// WindowsProfile and prints one result line per operation, so the output can
// be compared with a recorded run by a diff. Paths are relative to
// caseFolder; a path "X:/windows/..." names windowsDirectory.
struct ProfileCaseOptions {
    std::filesystem::path caseFolder;
    std::filesystem::path windowsDirectory;
};

std::string RunProfileCases(std::string_view cases, const ProfileCaseOptions& options);

// Field escapes of the case format: \\ \t \n \r \xNN.
std::string DecodeCaseField(std::string_view field);
// \\ \t \r \n, and \xNN for other controls, 0x7F and bytes from 0x80.
std::string EscapeCaseBytes(std::string_view bytes);

} // namespace vnt

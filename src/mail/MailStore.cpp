/*
 * Files messages in a folder and removes them again, keeping mail file, counter and index in step.
 * Filing starts from the counter, skips taken numbers, writes the mail file and only then touches
 * counter and index, so a failed save leaves both unchanged.
 */
#include "mail/MailStore.h"

#include <filesystem>
#include <system_error>

#include "mail/MailCounter.h"
#include "mail/MailIndex.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"

namespace vnt {

namespace {

// Either trace of a message blocks the number. The error code overload does not throw, and a
// failed lookup counts as no file, leaving the index to decide.
bool NumberTaken(const std::filesystem::path& folder, const ProfileFile& index, std::uint32_t number) {
    std::error_code error;
    return std::filesystem::exists(folder / MailFileName(number), error) ||
           index.HasKey(MailIndexSection, MailIndexKey(number));
}

} // namespace

std::optional<std::uint32_t> StoreInFolder(OMailMessage& message, const Directories& directories,
                                           const MailFolder& folder, Prompts& prompts) {
    if (!message.attachment.empty())
        message.kind = 'A';
    const std::filesystem::path folderPath = directories.ClientFolder(folder.folder);
    const std::filesystem::path counterPath = directories.ClientPath(folder.counterFile);
    ProfileFile index(directories.ClientPath(folder.indexFile));

    if (folderPath.empty())
        return std::nullopt;
    std::uint32_t number = ReadMailCounter(counterPath);
    // Bounded by the number space: a folder holding every number is full.
    for (std::uint32_t tried = 0; NumberTaken(folderPath, index, number); ++tried) {
        if (tried > LastMailNumber)
            return std::nullopt;
        number = NextMailNumber(number);
    }
    // A text export could not be decoded later, so a pending export flag is dropped before saving.
    message.textExport = false;
    if (!message.SaveToFile((folderPath / MailFileName(number)).string(), prompts))
        return std::nullopt;
    // The counter holds the next number to try: after filing 12 it becomes 13, after 99999998 it
    // becomes 1. Its result is not checked, since the search above passes over used numbers
    // anyway.
    WriteMailCounter(counterPath, NextMailNumber(number));
    const std::string& who = folder.outbox ? message.recipient : message.sender;
    index.WriteString(MailIndexSection, MailIndexKey(number),
                      MailIndexValue(message.kind, who, message.created, message.subject));
    return number;
}

void DeleteStoredMail(const Directories& directories, std::uint32_t number, const MailFolder& folder) {
    // With an error code, a failed removal does not throw and the index key is deleted all the
    // same.
    std::error_code error;
    std::filesystem::remove(directories.ClientPath(std::string(folder.folder) + MailFileName(number)), error);
    ProfileFile index(directories.ClientPath(folder.indexFile));
    index.DeleteKey(MailIndexSection, MailIndexKey(number));
}

} // namespace vnt

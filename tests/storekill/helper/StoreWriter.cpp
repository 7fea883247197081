// Writes one kind of store in a loop until it is killed. After each write
// that returned, the iteration number goes to stdout, so the killer knows
// what must have survived.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "download/DloadListFile.h"
#include "forms/documents/FavouritesFile.h"
#include "mail/AddressBook.h"
#include "mail/MailCounter.h"
#include "mail/MailFolder.h"
#include "mail/MailStore.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "support/ScriptedPrompts.h"

namespace {

// Calls write(2) directly, with no stdio buffer in between, because SIGKILL would discard lines
// still buffered in the process. A line this short goes into a pipe in one piece, so the reader
// never sees half a number.
void Report(unsigned iteration) {
    const std::string line = std::to_string(iteration) + "\n";
    (void)::write(STDOUT_FILENO, line.data(), line.size());
}

int WriteMail(const vnt::Directories& directories) {
    for (unsigned i = 0;; ++i) {
        vnt::ScriptedPrompts prompts;
        vnt::OMailMessage message;
        message.sender = "mario";
        message.created = "18/12/26 10:00";
        message.subject = "messaggio " + std::to_string(i);
        // Length and letter both follow i, so neighbouring messages differ: i = 501 gives 2001
        // bytes of 'h' (501 % 26 = 7).
        message.text = std::string(2000 + i % 500, static_cast<char>('a' + i % 26));
        if (!vnt::StoreInFolder(message, directories, vnt::InboxFolder, prompts))
            return 1;
        Report(i);
    }
}

int WriteCounter(const vnt::Directories& directories) {
    // The value written is the iteration itself, so after a kill the counter can be compared
    // directly with the last number reported.
    for (unsigned i = 1;; ++i) {
        if (!vnt::WriteMailCounter(directories.ClientPath(vnt::InboxFolder.counterFile), i))
            return 1;
        Report(i);
    }
}

int WriteDownloads(const vnt::Directories& directories) {
    vnt::DloadListFile list(directories.ClientDirectory() / "dload" / "dload.ini");
    for (unsigned i = 1;; ++i) {
        vnt::ODloadItem item;
        item.id = i;
        item.name = "file" + std::to_string(i) + ".bin";
        item.size = static_cast<std::int32_t>(i);
        item.persistent = true;
        // Two writes make one iteration, and it is reported only once both have returned. The flag
        // is set on even numbers and cleared on odd ones, so it changes every time.
        if (!list.Write(item) || !list.SetHeldByUser(i % 2 == 0))
            return 1;
        Report(i);
    }
}

// The book takes 99 entries while open: it is filled, emptied and opened
// again. What is reported is the number of entries after each write.
int WriteAddressBook(const vnt::Directories& directories) {
    // i is declared outside the inner loops and carries on after a refill, so names do not repeat
    // within one process. Name and address share the number, which lets a reader detect an entry
    // mixed from two writes.
    for (unsigned i = 0;;) {
        vnt::AddressBook book(directories.ClientPath(vnt::AddressBook::FileName), "varneta.it");
        for (; !book.Full(); ++i) {
            const std::string n = std::to_string(i);
            if (!book.Add("nome" + n, "utente" + n))
                return 1;
            // The count goes down as well as up over time, so only the last one reported describes
            // the file.
            Report(static_cast<unsigned>(book.Entries().size()));
        }
        // Each removal is a write of its own and is reported like an addition, so a kill can also
        // fall while the book shrinks.
        while (!book.Entries().empty()) {
            if (!book.Remove(0))
                return 1;
            Report(static_cast<unsigned>(book.Entries().size()));
        }
    }
}

int WriteFavourites(const vnt::Directories& directories) {
    vnt::FavouritesFile favourites(directories.ClientDirectory());
    for (unsigned i = 0;; ++i) {
        const std::string n = std::to_string(i);
        // The first value runs from 1 to MaxFavourites and then starts again at 1, so later rounds
        // reuse the same numbers with new texts. Both texts carry the same n for the whole-entry
        // check.
        if (!favourites.Store({static_cast<std::uint32_t>(1 + i % vnt::FavouritesFile::MaxFavourites),
                               "SERVIZIO" + n, "descrizione " + n}))
            return 1;
        Report(i);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call or an unknown kind, 1 a store that refused a write. The loops
    // have no other way out.
    if (argc != 3)
        return 2;
    const std::string root = argv[2];
    const vnt::Directories directories(root + "/windows", root + "/client", "vnt");
    const std::string kind = argv[1];
    if (kind == "mail")
        return WriteMail(directories);
    if (kind == "counter")
        return WriteCounter(directories);
    if (kind == "dload")
        return WriteDownloads(directories);
    if (kind == "rubrica")
        return WriteAddressBook(directories);
    if (kind == "servizi")
        return WriteFavourites(directories);
    return 2;
}

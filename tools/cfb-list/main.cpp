// cfb-list FILE: prints the tree of a compound file (see CompoundListing.h);
// exit status 1 with the reason when the file cannot be read.

#include <cstdio>
#include <filesystem>

#include "CompoundListing.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cfb-list FILE\n");
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    auto file = vnt::CompoundFile::Open(path, vnt::FileAccess::ReadOnly);
    if (!file) {
        std::fprintf(stderr, "cfb-list: %s: %s\n", argv[1], file.Error().Describe().c_str());
        return 1;
    }
    auto listing = vnt::CompoundListing(*file.Value(), path.filename().string());
    if (!listing) {
        std::fprintf(stderr, "cfb-list: %s: %s\n", argv[1], listing.Error().Describe().c_str());
        return 1;
    }
    std::fputs(listing.Value().c_str(), stdout);
    return 0;
}

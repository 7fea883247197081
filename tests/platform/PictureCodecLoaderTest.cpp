/*
 * Loads the modules the program opens on first use and checks both outcomes: the entry point is
 * found, or the problem text explains why not. The tests of the real modules need them built in
 * the places the candidate lists name, while the failure test uses files of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

#include "mail/ui/print/MailPrintModule.h"
#include "platform/ModuleLoader.h"
#include "platform/PictureCodecLoader.h"
#include "platform/qt/SecretStoreModule.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

TEST(PictureCodecLoaderTest, BuiltModuleIsFoundAndCarriesTheEntryPoint) {
    const PictureCodecLoad load = LoadPictureCodec(PictureCodecCandidates());
    EXPECT_NE(load.decode, nullptr) << load.problem;
    EXPECT_EQ(PictureCodec(), load.decode);
}

// Every library loaded on first use has its module built where the program
// looks, carrying the entry point the program asks for.
TEST(PictureCodecLoaderTest, EveryModuleIsFoundWithItsEntryPoint) {
    const struct {
        const char* file;
        const char* entry;
    } modules[] = {
        {PictureCodecFileName, PictureCodecEntryName},
        {SecretStoreModuleFileName, SecretStoreModuleEntryName},
        {MailPrintModuleFileName, MailPrintModuleEntryName},
    };
    for (const auto& module : modules) {
        const ModuleLoad load = LoadModuleEntry(ModuleCandidates(module.file), module.entry);
        EXPECT_NE(load.entry, nullptr) << module.file << ": " << load.problem;
        // The same module without the requested entry must yield null, so opening the library
        // alone does not count as success.
        EXPECT_EQ(LoadModuleEntry(ModuleCandidates(module.file), "no_such_entry").entry, nullptr)
            << module.file;
    }
}

TEST(PictureCodecLoaderTest, CodecRefusesFormatsOutsideItsList) {
    const VntDecodePicture decode = PictureCodec();
    ASSERT_NE(decode, nullptr);
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    // The callback would be asked for pixel memory, so any call means that decoding went ahead
    // despite the refusal.
    VntPictureSink sink{nullptr, [](void*, unsigned long, unsigned long) -> unsigned char* {
                            ADD_FAILURE() << "no pixels for a refused format";
                            return nullptr;
                        }};
    // The element type is spelled out because it cannot be deduced from a list that mixes strings
    // with nullptr. The data stays the same throughout, so an empty or null format must be refused
    // as well.
    for (const char* format : std::initializer_list<const char*>{"SVG", "PS", "MVG", "", nullptr})
        EXPECT_EQ(decode(svg.data(), svg.size(), format, &sink), 0) << (format ? format : "null");
}

// Every candidate that fails is named with its reason, so that the one
// message a user sees says where the module was looked for.
TEST(PictureCodecLoaderTest, MissingOrBrokenModulesAreEachReported) {
    TempDirectory folder;
    const auto missing = folder.Path() / "absent.so";
    const auto notALibrary = folder.Path() / "text.so";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(notALibrary) << "not a shared object\n";

    const PictureCodecLoad load = LoadPictureCodec({missing, notALibrary});
    EXPECT_EQ(load.decode, nullptr);
    EXPECT_NE(load.problem.find(missing.string() + ": not found"), std::string::npos) << load.problem;
    // Only the path and the colon are checked, as the wording after them is left open.
    EXPECT_NE(load.problem.find(notALibrary.string() + ": "), std::string::npos) << load.problem;
    // With no candidates nothing has failed, so the problem text stays empty.
    EXPECT_EQ(LoadPictureCodec({}).problem, "");
}

} // namespace
} // namespace vnt::test

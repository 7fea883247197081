/*
 * Checks how the item cache finds downloaded files by number and how it asks the server for one it
 * lacks. The tests put files into a temporary client folder and look numbers up, while a recording
 * sender stands in for the connection and keeps each request. One test runs a whole transfer, from
 * a source file through packet frames to the stored file, and then expects the lookup to find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/script/CommandSender.h"
#include "forms/model/ItemCache.h"
#include "net/NetFixture.h"
#include "net/OItemPacket.h"

namespace vnt::test {
namespace {

class RecordingSender final : public CommandSender {
public:
    bool Send(const ServerRequest& request) override {
        // The request is recorded before the answer is given, so a refused one can be inspected as
        // well.
        sent.push_back(request);
        return accept;
    }
    std::vector<ServerRequest> sent;
    bool accept = true;
};

class ItemCacheTest : public NetFixture {
protected:
    std::filesystem::path Items() const { return client.ClientDir() / "ITEMS"; }
    void Put(const std::string& name, const std::string& bytes = "x") { WriteFile(Items() / name, bytes); }

    // Must stay declared before the cache, which is constructed with it; members are initialised
    // in the order of declaration.
    RecordingSender sender;
    ItemCache cache{client.directories, sender};
};

TEST_F(ItemCacheTest, ReceivedItemsAreNamedByNumberAndItm) {
    EXPECT_EQ(cache.ItemFilePath(17), client.ClientDir() / "ITEMS" / "17.ITM");
    EXPECT_EQ(cache.ItemFilePath(0), client.ClientDir() / "ITEMS" / "0.ITM");
    // The largest 32-bit number has to appear unsigned in the name, not as -1.
    EXPECT_EQ(cache.ItemFilePath(4294967295u), client.ClientDir() / "ITEMS" / "4294967295.ITM");
}

TEST_F(ItemCacheTest, FolderIsFoundWhateverItsLetterCase) {
    WriteFile(client.ClientDir() / "items" / "17.gif", "GIF89a");
    const ItemCache::Lookup lookup = cache.FindItemFile(17);
    ASSERT_TRUE(lookup.found);
    EXPECT_EQ(lookup.path, client.ClientDir() / "items" / "17.gif");
    // The spelling found on disk also decides where new items go, so a second folder differing
    // just in case is not started.
    EXPECT_EQ(cache.ItemFilePath(17), client.ClientDir() / "items" / "17.ITM");
}

struct LookupCase {
    const char* name;
    std::vector<std::string> files;
    std::uint32_t number;
    const char* found; // nullptr: not found
};

class ItemLookupTest : public ItemCacheTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ItemLookupTest, FindsOnlyFilesWhoseBaseNameIsTheNumber) {
    for (const std::string& file : GetParam().files)
        Put(file);
    const ItemCache::Lookup lookup = cache.FindItemFile(GetParam().number);
    if (GetParam().found) {
        EXPECT_TRUE(lookup.found);
        EXPECT_EQ(lookup.path, Items() / GetParam().found);
    } else {
        EXPECT_FALSE(lookup.found);
        // A failed lookup still returns a path, the pattern it searched for: number 5 gives 5.* in
        // the items folder.
        EXPECT_EQ(lookup.path, Items() / (std::to_string(GetParam().number) + ".*"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ItemLookupTest,
    ::testing::Values(LookupCase{"gif-installed-with-client", {"17.GIF"}, 17, "17.GIF"},
                      LookupCase{"received-itm", {"17.ITM"}, 17, "17.ITM"},
                      LookupCase{"longer-number-is-another-item", {"15.ITM"}, 5, nullptr},
                      LookupCase{"letter-after-number-is-another-item", {"5A.ITM"}, 5, nullptr},
                      LookupCase{"number-without-extension", {"5"}, 5, nullptr},
                      LookupCase{"placeholder-is-no-item", {"SCARICA.GIF"}, 0, nullptr},
                      LookupCase{"several-extensions-same-winner", {"8.ITM", "8.BMP", "8.GIF"}, 8, "8.BMP"},
                      LookupCase{"empty-cache", {}, 3, nullptr}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so received-itm
        // becomes received_itm.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(ItemCacheTest, MissingFolderFindsNothing) {
    const ItemCache::Lookup lookup = cache.FindItemFile(17);
    EXPECT_FALSE(lookup.found);
}

TEST_F(ItemCacheTest, FolderNamedLikeAnItemIsNoItem) {
    // The name fits the pattern 9.*, but a directory must not count as a received item.
    std::filesystem::create_directories(Items() / "9.OLD");
    EXPECT_FALSE(cache.FindItemFile(9).found);
}

TEST_F(ItemCacheTest, ReceivedItemPacketIsFoundAfterwards) {
    // Shows that the cache starts without the item, so the later hit can come from the transfer
    // alone.
    EXPECT_FALSE(cache.FindItemFile(42).found);

    InstallerLocationNotice notice{client.context};
    PacketEnvironment environment{client.context, notice, {}};
    const auto source = client.Root() / "picture.gif";
    WriteFile(source, Pattern(700));
    OItemPacket sent(environment);
    sent.SetItemNumber(42);
    ASSERT_TRUE(sent.SetSource(source));
    const auto frames = CutIntoFrames(sent, 1, 0, 1, 3);
    ASSERT_EQ(frames.size(), 2u);

    OItemPacket received(environment);
    // The receiving side takes the item number from offset 10 of the first frame and the length
    // from its header. Both are set before the first frame is handed over.
    received.SetItemNumber(frames[0].ReadU32(10));
    received.SetLength(frames[0].HeaderLength());
    ASSERT_TRUE(received.FirstFrame(frames[0]));
    ASSERT_TRUE(received.AddFrame(frames[1]));
    received.OnReceived();

    const ItemCache::Lookup lookup = cache.FindItemFile(42);
    ASSERT_TRUE(lookup.found);
    // The stored file is 42.ITM although the source was called picture.gif: the name comes from
    // the number, and the original extension is lost.
    EXPECT_EQ(lookup.path, cache.ItemFilePath(42));
    EXPECT_EQ(ReadFile(lookup.path), Pattern(700));
}

TEST_F(ItemCacheTest, PlaceholderPictureIsScaricaGifOfTheCache) {
    Put("SCARICA.GIF", "GIF89a");
    EXPECT_EQ(cache.PlaceholderPicture(), Items() / "SCARICA.GIF");
}

TEST_F(ItemCacheTest, RequestItemSendsGetItemControlWaitingForTheAnswer) {
    ASSERT_TRUE(cache.RequestItem(request::GetItemControl, "METEO", "CARTINA", 17));
    ASSERT_EQ(sender.sent.size(), 1u);
    const ServerRequest& sent = sender.sent[0];
    // The two names are quoted and the number is not.
    EXPECT_EQ(sent.command, "GETITEMCONTROL \"METEO\" \"CARTINA\" 17");
    EXPECT_EQ(sent.name.code, 7);
    EXPECT_EQ(sent.name.priority, 3u);
    EXPECT_FALSE(sent.name.checked);
    EXPECT_TRUE(sent.waitsForAnswer);
    EXPECT_TRUE(sent.data.empty());
}

TEST_F(ItemCacheTest, RefusedRequestIsReported) {
    sender.accept = false;
    EXPECT_FALSE(cache.RequestItem(request::GetItemControlButton, "F", "B", 1));
    // A refusal is passed on to the caller after a single attempt, without a retry.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].name.code, 37);
}

TEST(ItemControlCommandTest, QuotesInNamesAreDoubledSoEachStaysOneText) {
    // The quote inside A"B is doubled to A""B, so it does not end the text early and shift the
    // arguments after it.
    EXPECT_EQ(ItemControlCommand("A\"B", "", 4294967295u), "GETITEMCONTROL \"A\"\"B\" \"\" 4294967295");
}

} // namespace
} // namespace vnt::test

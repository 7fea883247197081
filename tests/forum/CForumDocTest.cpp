/*
 * Checks a forum document from opening to destruction: opening makes it the current target of its
 * kind, and destroying it withdraws that target and may tell the server that the visit is over.
 * Sender and target are declared before the document so that they outlive it, because its end
 * still reaches both. The window title is checked apart, straight from a forum record.
 */
#include <gtest/gtest.h>

#include "forms/RecordingSender.h"
#include "forms/model/CurrentTarget.h"
#include "forum/CForumDoc.h"

namespace vnt {
namespace {

struct Visit {
    const char* name;
    std::string lastVisit;
    std::string conditions;
    bool connected;
    bool endVisit;
};

// ENDVISIT needs a connection and also a last visit or conditions text. The offline case has both
// texts and still sends nothing, while two empty texts send nothing even when connected.
TEST(CForumDocTest, ClosingSaysEndVisitAfterAVisitOrWithConditions) {
    const Visit cases[] = {
        {"visited-before", "10/06/98", "", true, true},
        {"first-visit-empty-conditions", "", "", true, false},
        {"declined-conditions-emptied", "", "", true, false},
        {"password-cancelled-with-conditions", "", "Regole", true, true},
        {"offline", "10/06/98", "Regole", false, false},
    };
    for (const Visit& c : cases) {
        test::RecordingSender sender;
        CurrentTarget target;
        auto info = std::make_unique<OForumInfo>();
        info->forumId = 4001;
        info->lastVisit = c.lastVisit;
        info->conditions = c.conditions;
        {
            // The inner scope ends the document's life before the checks below, since its
            // destruction is what sends ENDVISIT and empties the target.
            CForumDoc document({sender, target, [&c] { return c.connected; }}, std::move(info));
            ASSERT_TRUE(document.OnNewDocument());
            EXPECT_EQ(target.Document(), &document) << c.name;
            EXPECT_TRUE(target.Is(TargetKind::Forum)) << c.name;
        }
        EXPECT_EQ(target.Document(), nullptr) << c.name << ": no stale target";
        ASSERT_EQ(sender.requests.size(), c.endVisit ? 1u : 0u) << c.name;
        if (c.endVisit) {
            EXPECT_EQ(sender.requests[0].command, "ENDVISIT 4001") << c.name;
            EXPECT_EQ(sender.requests[0].name.code, 4) << c.name;
            EXPECT_FALSE(sender.requests[0].name.checked) << c.name;
            EXPECT_FALSE(sender.requests[0].waitsForAnswer) << c.name;
        }
    }
}

TEST(CForumDocTest, TitleCarriesTheAreaUnlessNewsOrWithoutAreas) {
    OForumInfo info;
    info.title = "Viaggi e vacanze";
    const std::string area = "Italia";
    EXPECT_EQ(ForumWindowTitle(info, &area), "Viaggi e vacanze - Italia");
    // A null area keeps the separator, so the title ends in " - ".
    EXPECT_EQ(ForumWindowTitle(info, nullptr), "Viaggi e vacanze - ");
    info.news = true;
    EXPECT_EQ(ForumWindowTitle(info, &area), "Viaggi e vacanze");
    // News goes back to false so that noAreas alone accounts for the missing area.
    info.news = false;
    info.noAreas = true;
    EXPECT_EQ(ForumWindowTitle(info, &area), "Viaggi e vacanze");
}

TEST(CForumDocTest, ServerNumberReplacesTheRecordsNumber) {
    test::RecordingSender sender;
    CurrentTarget target;
    CForumDoc document({sender, target, [] { return false; }}, std::make_unique<OForumInfo>());
    document.SetForumNumber(4002);
    EXPECT_EQ(document.Info().forumId, 4002u);
    document.AddArea("Italia", 1); // no view yet: nothing happens
}

} // namespace
} // namespace vnt

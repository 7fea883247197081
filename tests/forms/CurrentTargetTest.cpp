#include <gtest/gtest.h>

#include "forms/model/CurrentTarget.h"
#include "platform/Document.h"

namespace vnt {
namespace {

TEST(CurrentTarget, StartsWithNoTarget) {
    const CurrentTarget target;
    EXPECT_EQ(target.Document(), nullptr);
    EXPECT_TRUE(target.Is(TargetKind::None));
}

TEST(CurrentTarget, ForgetsOnlyTheDocumentThatGoes) {
    CDocument room;
    CDocument mailbox;
    CurrentTarget target;
    target.Set(&room, TargetKind::Room);

    target.Forget(&mailbox);
    EXPECT_EQ(target.Document(), &room);
    EXPECT_TRUE(target.Is(TargetKind::Room));

    target.Forget(&room);
    EXPECT_EQ(target.Document(), nullptr);
    EXPECT_TRUE(target.Is(TargetKind::None));
}

TEST(CurrentTarget, KindWithoutDocumentIsKeptUntilCleared) {
    // A selection that finds no document still names its kind (the navigator
    // opened later, the mailbox not yet open); forgetting a document leaves it.
    CDocument other;
    CurrentTarget target;
    target.Set(nullptr, TargetKind::Mailbox);
    target.Forget(&other);
    target.Forget(nullptr);
    EXPECT_TRUE(target.Is(TargetKind::Mailbox));
    target.Clear();
    EXPECT_TRUE(target.Is(TargetKind::None));
}

} // namespace
} // namespace vnt

/*
 * Pins the numeric borders at which a script code changes its kind. Table rows pair the last code
 * of one range with the first code of the next, 4999 and 5000 for example, so a border moved by
 * one fails on one side of it. A separate test holds the command and option predicates to the same
 * borders, so that they cannot drift away from the classification.
 */
#include <gtest/gtest.h>

#include "forms/script/CodeKind.h"

namespace vnt {
namespace {

struct KindCase {
    std::uint16_t code;
    CodeKind kind;
};

class CodeClassification : public testing::TestWithParam<KindCase> {};

TEST_P(CodeClassification, RangeDecidesTheKind) {
    EXPECT_EQ(ClassifyCode(GetParam().code), GetParam().kind) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, CodeClassification,
    testing::Values(KindCase{0, CodeKind::NotACommand}, KindCase{299, CodeKind::NotACommand},
                    KindCase{300, CodeKind::ServerCommand}, KindCase{4999, CodeKind::ServerCommand},
                    KindCase{5000, CodeKind::ClientAction}, KindCase{5060, CodeKind::ClientAction},
                    KindCase{7999, CodeKind::ClientAction}, KindCase{8000, CodeKind::TargetSelection},
                    KindCase{8999, CodeKind::TargetSelection}, KindCase{9000, CodeKind::Inert},
                    KindCase{9999, CodeKind::Inert}, KindCase{10000, CodeKind::Attribute},
                    KindCase{14999, CodeKind::Attribute}, KindCase{15000, CodeKind::Inert},
                    KindCase{16000, CodeKind::Inert}, KindCase{19999, CodeKind::Inert},
                    KindCase{20000, CodeKind::Control}, KindCase{20999, CodeKind::Control},
                    KindCase{21000, CodeKind::Block}, KindCase{21999, CodeKind::Block},
                    KindCase{22000, CodeKind::Inert}, KindCase{22999, CodeKind::Inert},
                    KindCase{23000, CodeKind::Event}, KindCase{23999, CodeKind::Event},
                    KindCase{24000, CodeKind::Inert}, KindCase{29999, CodeKind::Inert},
                    KindCase{30000, CodeKind::Option}, KindCase{30011, CodeKind::Option},
                    KindCase{32760, CodeKind::Option}, KindCase{32761, CodeKind::NotACommand},
                    KindCase{65535, CodeKind::NotACommand}));

// The command range is wider than the kinds that do something: 29999 is inert in the table above
// and still begins a command, while 30000 is an option. With 32761 the option range has ended too.
TEST(CodeKind, OnlyCommandCodesBeginCommands) {
    EXPECT_FALSE(IsCommandCode(299));
    EXPECT_TRUE(IsCommandCode(300));
    EXPECT_TRUE(IsCommandCode(29999));
    EXPECT_FALSE(IsCommandCode(30000));
    EXPECT_TRUE(IsOptionCode(30000));
    EXPECT_FALSE(IsOptionCode(32761));
}

} // namespace
} // namespace vnt

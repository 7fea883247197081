/*
 * Checks how LayOutTabbedText splits a line at its tabs and places the fields. A fixed-width
 * measuring function is passed in, so expected positions can be worked out by hand. One test
 * compares whole field lists from a table; the other passes a zero stop and a zero interval.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "widgets/TabbedText.h"

namespace vnt {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TabbedField.
void PrintTo(const TabbedField& field, std::ostream* out) {
    *out << field.x << ":\"" << field.text << "\"";
}

namespace {

// Ten pixels a character keeps the expected positions readable.
int TenPerCharacter(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

TEST(TabbedTextTest, FieldsLandOnTheTabStops) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<int> stops;
        std::vector<TabbedField> expected;
    };
    // A field starts at the first stop strictly past the end of the one before. In
    // field-past-next-stop, twelve characters end at 120, so x goes to 200; it ends at 210, beyond
    // the last stop, and y takes the next multiple of 80, which is 240.
    const Case cases[] = {
        {"no-tab", "Mario", {100, 200}, {{0, "Mario"}}},
        {"two-stops", "ab\tcd\tef", {100, 200}, {{0, "ab"}, {100, "cd"}, {200, "ef"}}},
        {"field-past-next-stop",
         "abcdefghijkl\tx\ty",
         {100, 200},
         {{0, "abcdefghijkl"}, {200, "x"}, {240, "y"}}},
        {"end-exactly-on-stop", "abcdefghij\tx", {100, 200}, {{0, "abcdefghij"}, {200, "x"}}},
        {"past-last-stop-default-interval",
         "a\tb\tc\td",
         {30, 60},
         {{0, "a"}, {30, "b"}, {60, "c"}, {80, "d"}}},
        {"one-stop-repeats", "a\tb\tc", {70}, {{0, "a"}, {70, "b"}, {140, "c"}}},
        {"no-stops-default-interval", "a\tb", {}, {{0, "a"}, {80, "b"}}},
        {"empty-fields-skipped", "\ta\t\tb", {100, 200, 300}, {{100, "a"}, {300, "b"}}},
        {"unordered-stops", "a\tb\tc", {200, 100}, {{0, "a"}, {100, "b"}, {200, "c"}}},
        {"empty-line", "", {100}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayOutTabbedText(c.line, c.stops, 80, TenPerCharacter), c.expected) << c.name;
}

TEST(TabbedTextTest, NonPositiveIntervalsDoNotStall) {
    // No multiple of zero lies ahead, yet b must start beyond 10, where a ends.
    const std::vector<int> zero{0};
    const auto fields = LayOutTabbedText("a\tb", zero, 0, TenPerCharacter);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_GT(fields[1].x, 10);
}

} // namespace
} // namespace vnt

/*
 * Checks that a query template can be run backwards: given the text with its placeholders filled
 * in, Match must return the values, or nothing when the text does not fit the template. The cases
 * are rows of a table, and one parameterised test compares the result of Match with the row's
 * expectation.
 */
#include "core/QueryTemplate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct MatchCase {
    const char* name;
    const char* templateText;
    std::string filled;
    // An empty optional means the text is refused; an empty vector means it matches a template
    // that has no placeholder.
    std::optional<std::vector<std::string>> values;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatchCase. Failures then show the row's name.
void PrintTo(const MatchCase& row, std::ostream* out) {
    *out << row.name;
}

class QueryTemplateRows : public testing::TestWithParam<MatchCase> {};

TEST_P(QueryTemplateRows, RecoversTheValuesOrRefusesTheText) {
    EXPECT_EQ(vntd::QueryTemplate(GetParam().templateText).Match(GetParam().filled), GetParam().values);
}

using V = std::vector<std::string>;

// Inside quotes a doubled quote is part of the value and a single one ends it. In '%50%%' the
// value is 50%, because the template's closing %' has to match at the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryTemplateRows,
    testing::Values(
        MatchCase{"quoted-value", "citta = '?'", "citta = 'Roma'", V{"Roma"}},
        MatchCase{"quoted-empty-value", "citta = '?'", "citta = ''", V{""}},
        MatchCase{"doubled-quote-comes-back-single", "citta = '?'", "citta = 'L''Aquila'", V{"L'Aquila"}},
        MatchCase{"injection-as-one-value", "citta = '?'", "citta = 'x''; DROP TABLE users;--'",
                  V{"x'; DROP TABLE users;--"}},
        MatchCase{"undoubled-quote-closes-the-literal", "citta = '?'", "citta = 'x'; DROP TABLE users;--'",
                  std::nullopt},
        MatchCase{"whole-text-hostile", "citta = '?'", "x'; DROP TABLE users;--", std::nullopt},
        MatchCase{"literal-text-after-the-value-inside-quotes", "titolo LIKE '%?%'", "titolo LIKE '%giallo%'",
                  V{"giallo"}},
        MatchCase{"percent-inside-the-value", "titolo LIKE '%?%'", "titolo LIKE '%50%%'", V{"50%"}},
        MatchCase{"missing-closing-literal", "titolo LIKE '%?%'", "titolo LIKE '%giallo'", std::nullopt},
        MatchCase{"unterminated-literal", "citta = '?'", "citta = 'Roma", std::nullopt},
        MatchCase{"text-after-the-template", "citta = '?'", "citta = 'Roma' OR 1=1", std::nullopt},
        MatchCase{"bare-placeholder-takes-all", "?", "modem e memoria", V{"modem e memoria"}},
        MatchCase{"two-values", "a = '?' AND b = '?'", "a = 'x' AND b = 'y'", V{"x", "y"}},
        MatchCase{"no-placeholder", "tutti", "tutti", V{}},
        MatchCase{"no-placeholder-other-text", "tutti", "tutti i film", std::nullopt},
        MatchCase{"unquoted-between-literals", "n = ? LIMIT 5", "n = 12 LIMIT 5", V{"12"}},
        MatchCase{"adjacent-placeholders-refused", "??", "ab", std::nullopt}),
    [](const testing::TestParamInfo<MatchCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so dashes are
        // replaced. Names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace

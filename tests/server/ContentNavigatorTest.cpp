/*
 * Reads the tree of service areas through EXPLRETRIEVE requests and checks its shape, its links to
 * stored screens and the messages for areas without children. Level sends one request and turns
 * the ADDNODE lines of the reply into nodes; the walk test feeds the folder numbers it finds back
 * into Level. The other tests compare whole reply scripts, so a change in the seeded areas or in
 * the wording shows there.
 */
#include "ContentFixture.h"

#include "core/CommandText.h"

#include <set>

namespace {

class ContentNavigatorTest : public content_test::ContentFixture {
protected:
    struct Node {
        std::string text;
        unsigned long long number = 0;
        unsigned long long parent = 0;
        unsigned long long picture = 0;
    };
    // A reply without ADDNODE lines, such as a lone MSGBOX, gives an empty list. An absent number
    // becomes 0, so the check on the argument count is what reports a short line.
    std::vector<Node> Level(unsigned long long parent) {
        std::vector<Node> nodes;
        for (const auto& call :
             vntd::CommandCall::ParseAll(Script(Ask("EXPLRETRIEVE " + std::to_string(parent))))) {
            if (call.keyword != "ADDNODE")
                continue;
            EXPECT_EQ(call.arguments.size(), 4u);
            nodes.push_back({call.Text(0), call.Number(1).value_or(0), call.Number(2).value_or(0),
                             call.Number(3).value_or(0)});
        }
        return nodes;
    }
};

TEST_F(ContentNavigatorTest, TheTopLevelHoldsTheAreas) {
    EXPECT_EQ(Script(Ask("EXPLRETRIEVE 0")), "ADDNODE \"Informazione e cultura\" 9001 0 164\n"
                                             "ADDNODE \"Tecnologia\" 9002 0 164\n"
                                             "ADDNODE \"Tempo libero\" 9003 0 164\n"
                                             "ADDNODE \"Lavoro e formazione\" 9004 0 164\n"
                                             "ADDNODE \"Pagina principale\" 1000 0 101\n");
}

TEST_F(ContentNavigatorTest, EveryFolderOpensLevelByLevelAndEveryLeafIsAScreen) {
    std::vector<unsigned long long> folders{0};
    std::set<unsigned long long> seen;
    std::size_t leaves = 0;
    unsigned depth = 0;
    // The list grows while it is walked, hence the index and the copied parent. The cap of 100
    // ends the walk if areas ever point back to each other.
    for (std::size_t next = 0; next < folders.size() && next < 100; ++next) {
        const auto parent = folders[next];
        const auto nodes = Level(parent);
        for (const Node& node : nodes) {
            EXPECT_EQ(node.parent, parent);
            EXPECT_TRUE(seen.insert(node.number).second) << node.number << " appears twice";
            if (node.picture == 164 || node.picture == 165) {
                folders.push_back(node.number);
                // Depth comes from the picture, not from the walk: a 164 folder counts as 1, a 165
                // folder as 2.
                depth = std::max(depth, node.picture == 165 ? 2u : 1u);
            } else {
                ++leaves;
                EXPECT_TRUE(m_store.ScreenByNumber(static_cast<std::int64_t>(node.number)))
                    << node.text << " opens no screen";
            }
        }
    }
    EXPECT_EQ(depth, 2u) << "areas hold sub-areas";
    EXPECT_EQ(leaves, 12u);
}

TEST_F(ContentNavigatorTest, EmptyAndUnknownAreasAreExplained) {
    // 9012 is known but empty and 1700 is a screen, so both share one message; 4321 is unknown and
    // x is no number, so both share the other.
    EXPECT_EQ(Script(Ask("EXPLRETRIEVE 9012")), "MSGBOX \"Quest'area non contiene ancora servizi.\"\n");
    EXPECT_EQ(Script(Ask("EXPLRETRIEVE 4321")), "MSGBOX \"L'area richiesta non \xE8 disponibile.\"\n");
    EXPECT_EQ(Script(Ask("EXPLRETRIEVE 1700")), "MSGBOX \"Quest'area non contiene ancora servizi.\"\n")
        << "a leaf has no children";
    EXPECT_EQ(Script(Ask("EXPLRETRIEVE x")), "MSGBOX \"L'area richiesta non \xE8 disponibile.\"\n");
}

} // namespace

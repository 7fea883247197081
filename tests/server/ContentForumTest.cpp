/*
 * Follows a forum through the session: entering it, listing an area, reading and storing messages,
 * asking for its policy and file details, and uploading a file. Answers are checked in the script,
 * in the data blocks by tag, and in the forum tables. Messages form a tree through their parent
 * number, and a thread number ties replies to the message that began it. Several tests depend on
 * the order of their own requests, because an earlier visit or stored reply changes the later
 * answer. Commands sent without waiting are recognised by an answer of no frames.
 */
#include "ContentFixture.h"

#include <regex>

namespace {

using content_test::Contains;

class ContentForumTest : public content_test::ContentFixture {
protected:
    // The header lines of an answer: "number parent" each, in order.
    std::vector<std::string> Headers(const std::string& script) {
        std::vector<std::string> headers;
        // The title may hold doubled quotes, so the pattern takes either a character that is no
        // quote or a pair. Only the message number and its parent are captured, and the last
        // number is matched without being kept. A header for 101 that ends in 101 0 1 gives "101
        // 0".
        const std::regex header("ADDMSGHEADER \"(?:[^\"]|\"\")*\" (\\d+) (\\d+) \\d+\n");
        for (auto it = std::sregex_iterator(script.begin(), script.end(), header);
             it != std::sregex_iterator(); ++it)
            headers.push_back((*it)[1].str() + " " + (*it)[2].str());
        return headers;
    }
};

TEST_F(ContentForumTest, FirstVisitBringsConditionsAndPasswordLaterOnlyTheLastVisit) {
    // Has to be the first request for this forum in the test, since the later checks rely on what
    // changes between this visit and the next.
    const auto first = Ask("GO VACANZE");
    const std::string script = Script(first);
    EXPECT_EQ(script.rfind("BEGINFORUM \"VACANZE\"\nSETTEXT \"Viaggi e vacanze\"\nSETNUMBER 4001\n"
                           "SETFILESRIGHT READWRITE\nSETMSGRIGHT READWRITE\nSETDOCSRIGHT READ\n",
                           0),
              0u);
    EXPECT_TRUE(Contains(script, "SETACTION \"Meteo\" \"GO METEO\"\n"));
    EXPECT_FALSE(Contains(script, "SETLASTVISIT"));
    EXPECT_TRUE(Contains(first.data.at(8), "Partecipando al forum"));
    EXPECT_TRUE(Contains(script,
                         "ENDFORUM\nADDENTRY \"AREA\" \"Italia\" 1 0 \" \"\n"
                         "ADDENTRY \"AREA\" \"Europa\" 2 0 \" \"\nADDENTRY \"AREA\" \"Mondo\" 7 0 \" \"\n"));

    // The requests of this test use different handles, and Collect expects each answer frame to
    // carry the handle of its own request.
    EXPECT_EQ(Ask("JOIN 4001", {}, 4).frameCount, 0u) << "sent without waiting";
    // The forum is found although its name is in lower case. The conditions in block 8 are gone,
    // and the date of the last visit appears instead.
    const auto again = Ask("GO vacanze", {}, 5);
    EXPECT_TRUE(Contains(Script(again), "SETLASTVISIT \""));
    EXPECT_FALSE(again.data.count(8));

    EXPECT_TRUE(Contains(Script(Ask("GO RISERVATO", {}, 6)), "SETFORUMPWD \"apriti\"\n"));
    const std::string news = Script(Ask("GO NOTIZIE", {}, 7));
    EXPECT_TRUE(Contains(news, "SETFILESRIGHT NOACCESS\n"));
    EXPECT_TRUE(Contains(news, "SETNEWS YES\n"));
    EXPECT_TRUE(Contains(Script(Ask("GO CLUB", {}, 8)), "SETNOAREAS YES\n"));
    EXPECT_TRUE(Contains(Script(Ask("GO CINEMA", {}, 9)), "BEGINFORM \"CINEMA\""))
        << "other screens as before";
}

TEST_F(ContentForumTest, RefreshLineListsFilesDocumentsAndThreadsWithReplyCounts) {
    // Four commands share one line without any separator but blanks. With the dates left out, the
    // next command word stands where a date would be, and the answer must still be the same as
    // with a date before all the content.
    for (const char* line :
         {"GETFORUMITEMS 4001 1 01/01/80 GETFORUMDOCS 4001 1 01/01/80 RETRIEVEMSG 4001 1 "
          "01/01/80 ADDVISIT 4001 1",
          // A first visit's "Nuovi": every date left empty.
          "GETFORUMITEMS 4001 1  GETFORUMDOCS 4001 1  RETRIEVEMSG 4001 1  ADDVISIT 4001 1"}) {
        SCOPED_TRACE(line);
        const std::string script = Script(Ask(line));
        EXPECT_TRUE(Contains(script,
                             "ADDENTRY \"ITEMS\" \"Rifugi delle Dolomiti\t01/06/98\t2048\trifugi.txt\" "
                             "9101 0 \"1\"\n"));
        EXPECT_FALSE(Contains(script, "visto.doc")) << "another area";
        EXPECT_TRUE(Contains(script, "ADDDOCITEM \"Consigli per la montagna\t30/05/98\t3100\tmontagna.txt\" "
                                     "9201 0 1\n"));
        EXPECT_TRUE(Contains(script, "ADDMSGHEADER \"(3) Dolomiti in agosto - mrossi, 02/06/98 09:30\" "
                                     "101 0 1\n"));
        // Only the messages that begin a thread are listed. Their replies appear as the count in
        // front of the title, such as (3) for thread 101.
        EXPECT_EQ(Headers(script), (std::vector<std::string>{"101 0", "105 0"}));
    }
    // Both rows of the loop added a visit for the same user and forum, yet a single record is
    // kept.
    EXPECT_EQ(Count("SELECT count(*) FROM forum_visits WHERE user = 'demo' AND forum = 4001"), 1);

    // Dates are written day first, so this asks from 4 June on. Thread 101 began on 2 June and
    // drops out.
    const std::string later = Script(Ask("RETRIEVEMSG 4001 1 04/06/98"));
    EXPECT_EQ(Headers(later), (std::vector<std::string>{"105 0"})) << "threads from the date on";
    // A thread number as the fourth argument asks for the replies of that thread. The parent is
    // the message answered, so 103 hangs below 102, and the thread's first message is not
    // repeated.
    EXPECT_EQ(Headers(Script(Ask("RETRIEVEMSG 4001 1 \"\" 101"))),
              (std::vector<std::string>{"102 101", "103 102", "104 101"}));
}

TEST_F(ContentForumTest, GetMessageDeliversTheTextAsBlockThreeWithItsOptionWords) {
    struct Row {
        const char* request;
        std::string line;
    };
    // The number after the subject is the length of the text: 38 for message 102, whose text is
    // compared after the loop. The option words return at the end of the line as NOREPLY NEWS,
    // even though the last but one request has them the other way round.
    const Row rows[] = {
        {"GETMESSAGE 102",
         "SELFORUM 4001\nFORUMMSG 102 101 \"lbianchi\" \"tutti\" \"02/06/98 12:10\" \"RE: Dolomiti in "
         "agosto\" 38 \"VACANZE\" \"Italia\" 4001 1\n"},
        {"GETMESSAGE NOREPLY 102",
         "SELFORUM 4001\nFORUMMSG 102 101 \"lbianchi\" \"tutti\" \"02/06/98 12:10\" \"RE: Dolomiti in "
         "agosto\" 38 \"VACANZE\" \"Italia\" 4001 1 NOREPLY\n"},
        {"GETMESSAGE NEWS NOREPLY 201",
         "SELFORUM 4002\nFORUMMSG 201 0 \"redazione\" \"tutti\" \"10/06/98 08:00\" \"Nuovo orario "
         "del servizio\" 46 \"NOTIZIE\" \"Prima pagina\" 4002 1 NOREPLY NEWS\n"},
        {"GETMESSAGE 999999", "MSGBOX \"L'elemento richiesto non \xE8 al momento disponibile.\"\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        const auto answer = Ask(row.request);
        EXPECT_EQ(Script(answer), row.line);
    }
    EXPECT_EQ(Ask("GETMESSAGE 102").data.at(3), "Il rifugio Contrin, ma prenota presto.");
}

TEST_F(ContentForumTest, StoredReplyJoinsItsThreadOnceEvenWhenSentTwice) {
    // Names the parent 104 first, then the forum and the area. The closing 6 is the length of
    // "Grazie", which travels apart in the block with tag 2.
    const std::string line = "STOREMESSAGE 104 4001 1 tutti \"05/06/98 10:00\" \"RE: \"\"Dolomiti\"\"\" 6";
    const std::string text = "Grazie";
    EXPECT_EQ(Ask(line, {{text, 2}}).frameCount, 0u) << "sent without waiting";
    Ask(line, {{text, 2}}, 4);
    // The request doesn't name a thread, so 101 must have been taken from the parent message. The
    // doubled quotes of the subject are stored as single ones.
    EXPECT_EQ(Count("SELECT count(*) FROM forum_messages WHERE subject = 'RE: \"Dolomiti\"' AND parent = 104 "
                    "AND thread = 101 AND sender = 'demo'"),
              1);
    const std::vector<std::string> replies = Headers(Script(Ask("RETRIEVEMSG 4001 1 \"\" 101", {}, 5)));
    // Replies 102, 103 and 104 plus the new one. Its number is not known beforehand, so the next
    // check cuts it off and compares just the parent.
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies.back().substr(replies.back().find(' ')), " 104");

    // A news forum is read only: nothing is stored.
    Ask("STOREMESSAGE NEWS 0 4002 1 tutti \"05/06/98 10:00\" \"Prova\" 1", {{"x", 2}}, 6);
    // The forum still holds the two messages it was seeded with.
    EXPECT_EQ(Count("SELECT count(*) FROM forum_messages WHERE forum = 4002"), 2);
}

TEST_F(ContentForumTest, PolicyAndFileInformationComeAsDataBlocks) {
    // The script names what the data block belongs to, while the long text travels beside it: tag
    // 7 for a policy and tag 6 for a file description.
    const auto policy = Ask("GETPOLICY 4001");
    EXPECT_EQ(Script(policy), "FORUMPOLICY 4001\n");
    EXPECT_TRUE(Contains(policy.data.at(7), "consigli e racconti"));

    const auto info = Ask("GETITEMINFO 9101");
    EXPECT_EQ(Script(info), "FILEINFO \"rifugi.txt\" 12 2048 \"01/06/98\" \"Testo\" \"Documento\"\n");
    EXPECT_EQ(info.data.at(6), "Elenco dei rifugi con telefono e periodo di apertura.");
}

TEST_F(ContentForumTest, ArchiveAreaHoldsTwoThousandMessagesInThreads) {
    EXPECT_EQ(Count("SELECT count(*) FROM forum_messages WHERE forum = 4001 AND area = 9"), 2000);
    // Parent 0 marks the first message of a thread, so those rows are left out.
    EXPECT_EQ(Count("SELECT count(*) FROM forum_messages a WHERE area = 9 AND parent <> 0 AND NOT EXISTS "
                    "(SELECT 1 FROM forum_messages p WHERE p.number = a.parent AND p.thread = a.thread)"),
              0)
        << "every reply answers a message of its thread";
    const std::string script = Script(Ask("RETRIEVEMSG 4001 9 01/01/80"));
    long announced = 0;
    const std::regex count("ADDMSGHEADER \"\\((\\d+)\\)");
    // A header with (3) stands for four messages, the first one and its replies. Summed over the
    // area, this has to reach the same 2000 as the table, so a wrong reply count would show here.
    for (auto it = std::sregex_iterator(script.begin(), script.end(), count); it != std::sregex_iterator();
         ++it)
        announced += 1 + std::stol((*it)[1].str());
    EXPECT_EQ(announced, 2000);
}

} // namespace

namespace {

class ContentForumUploadTest : public content_test::ContentFixture {};

TEST_F(ContentForumUploadTest, UploadBecomesAnEntryOfTheAreaWithItsComment) {
    // Built by hand because Ask can add only data blocks after its command, and here a file packet
    // comes first.
    std::vector<vntd::OutgoingPacket> packets;
    packets.push_back(vntd::OutgoingPacket::File(
        "../../foto.gif", std::make_unique<vntd::BufferSource>(std::string(1000, 'x'))));
    // 1020 is the file's 1000 bytes plus the 20 bytes of the comment in block 5.
    packets.push_back(vntd::OutgoingPacket::Command("UPLOAD 4001 7 1020 foto.gif"));
    packets.push_back(vntd::OutgoingPacket::Data(std::string(20, 'c'), 5));
    for (const auto& frame : wire::RequestFrames(3, 2, std::move(packets))) {
        m_session->Receive(wire::Bytes(frame), m_now);
        // Discards the output at once, acknowledgements included, so m_pending is still empty when
        // Ask is used below.
        m_session->Written(m_session->Pending().size(), m_now);
    }
    // The row keeps the bare file name without the directories sent before it, and the size of the
    // file without its comment.
    EXPECT_EQ(Count("SELECT count(*) FROM forum_items WHERE forum = 4001 AND area = 7 AND kind = 'FILE' AND "
                    "file_name = 'foto.gif' AND size = 1000 AND description = 'cccccccccccccccccccc' AND "
                    "uploader = 'demo'"),
              1);
    const std::string script = Script(Ask("GETFORUMITEMS 4001 7 01/01/80", {}, 4));
    EXPECT_NE(script.find("\tfoto.gif\""), std::string::npos) << script;
}

} // namespace

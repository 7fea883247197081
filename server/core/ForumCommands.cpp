/*
 * Answers the forum commands of a client with script lines and data blocks built from the forum
 * store. Registration puts one shared service behind the handlers. For GO, ENDVISIT, GETMESSAGE
 * and GETITEMINFO the handler found earlier stays as the fallback for what the forums don't hold,
 * so this registration has to come after theirs. A list line is split into its commands before it
 * runs, and their results go into one answer. Visits link the calls: how a forum is described
 * depends on whether the user's visit was recorded before.
 */
#include "core/ForumCommands.h"

#include "core/ContentMessages.h"
#include "core/ForumStore.h"

#include <ctime>
#include <memory>

namespace vntd {

namespace {

// The two Tag constants pick data out of a request, the Block ones label data packets of an
// answer. The client uses the same numbers, so they can't be changed here alone.
constexpr std::uint8_t MessageTextTag = 2;
constexpr std::uint8_t ForumMessageBlock = 3;
constexpr std::uint8_t UploadCommentTag = 5;
constexpr std::uint8_t FileInfoBlock = 6;
constexpr std::uint8_t PolicyBlock = 7;
constexpr std::uint8_t ConditionsBlock = 8;

// Serves twice: these words split a list line, and each is registered as a command. RunListLine
// handles a word it doesn't test for as RETRIEVEMSG, so a new one needs its own branch there.
constexpr std::string_view ListKeywords[] = {"GETFORUMITEMS", "GETFORUMDOCS", "RETRIEVEMSG", "ADDVISIT"};

// Changes ASCII letters only, whatever the locale; accented CP1252 bytes pass unchanged.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Has to hold the date and its zero byte, as strftime leaves the buffer undefined when the
    // text doesn't fit. %d/%m/%y needs 9 bytes.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// By default a missing number becomes -1, which no seeded row uses and which the test for forum >
// 0 in RunListLine turns away.
std::int64_t NumberOr(const CommandCall& call, std::size_t index, std::int64_t fallback = -1) {
    const auto number = call.Number(index);
    return number ? static_cast<std::int64_t>(*number) : fallback;
}

// The client puts the list commands of a refresh on one line: split it at
// their keywords. A date left empty (a first visit's "Nuovi") just leaves
// its command one argument short.
std::vector<CommandCall> SplitListLine(const CommandCall& call) {
    // The first call keeps the line's own keyword, so calls.back() exists before any argument is
    // seen. GETFORUMITEMS 4001 1 01/06/98 GETFORUMDOCS 4001 1 01/06/98 becomes two calls with
    // three arguments each.
    std::vector<CommandCall> calls{CommandCall{call.keyword, {}}};
    for (const std::string& argument : call.arguments) {
        const std::string word = Upper(argument);
        bool keyword = false;
        for (std::string_view list : ListKeywords)
            keyword = keyword || word == list;
        if (keyword)
            calls.push_back(CommandCall{word, {}});
        else
            calls.back().arguments.push_back(argument);
    }
    return calls;
}

// Leading option words of a call, taken off its arguments.
bool TakeWord(CommandCall& call, std::string_view word) {
    if (call.arguments.empty() || Upper(call.arguments.front()) != word)
        return false;
    call.arguments.erase(call.arguments.begin());
    return true;
}

// With 3 replies: (3) Dolomiti in agosto - mrossi, 02/06/98 09:30.
std::string ThreadLine(const ForumMessage& m) {
    return "(" + std::to_string(m.replies) + ") " + m.subject + " - " + m.sender + ", " + m.date;
}

std::string ReplyLine(const ForumMessage& m) {
    return m.subject + " - " + m.sender + ", " + m.date;
}

// Its only member is the store, so whatever one command leaves for a later one, such as a visit,
// goes through the store.
class ForumService {
public:
    explicit ForumService(ContentStore& content) : m_forums(content.Database()) {}

    // Writes nothing and returns false for a name no forum has, which lets GO pass the call on. It
    // only reads the visit: until JOIN, ENDVISIT or ADDVISIT records one, a repeated GO still
    // counts as a first visit.
    bool Describe(std::string_view name, const SessionContext& context, Answer& answer) {
        const auto forum = m_forums.ByName(name);
        if (!forum)
            return false;
        const std::optional<std::string> lastVisit = m_forums.LastVisit(context.user, forum->id);
        answer.AddLine(ScriptLine("BEGINFORUM").Text(forum->name).Str());
        answer.AddLine(ScriptLine("SETTEXT").Text(forum->title).Str());
        answer.AddLine(ScriptLine("SETNUMBER").Number(forum->id).Str());
        answer.AddLine(ScriptLine("SETFILESRIGHT").Word(forum->filesRight).Str());
        answer.AddLine(ScriptLine("SETMSGRIGHT").Word(forum->messagesRight).Str());
        answer.AddLine(ScriptLine("SETDOCSRIGHT").Word(forum->documentsRight).Str());
        if (forum->news)
            answer.AddLine("SETNEWS YES");
        if (forum->noAreas)
            answer.AddLine("SETNOAREAS YES");
        if (!forum->actionLabel.empty())
            answer.AddLine(ScriptLine("SETACTION").Text(forum->actionLabel).Text(forum->actionCommand).Str());
        if (lastVisit) {
            answer.AddLine(ScriptLine("SETLASTVISIT").Text(*lastVisit).Str());
        } else {
            // The client checks the password itself on a first visit only, so
            // it travels only then.
            if (!forum->password.empty())
                answer.AddLine(ScriptLine("SETFORUMPWD").Text(forum->password).Str());
            // Sent on a first visit even when the text is empty, unlike the password.
            answer.packets.push_back(OutgoingPacket::Data(forum->conditions, ConditionsBlock));
        }
        answer.AddLine("ENDFORUM");
        // Forums without areas (and news) still name one, which the client
        // keeps hidden and refreshes from.
        for (const ForumArea& area : m_forums.Areas(forum->id))
            answer.AddLine(ScriptLine("ADDENTRY")
                               .Text("AREA")
                               .Text(area.name)
                               .Number(area.number)
                               .Number(0)
                               .Text("")
                               .Str());
        return true;
    }

    // False means that there is no such forum and nothing was written. ENDVISIT needs this to pass
    // the call on; JOIN and ADDVISIT ignore it.
    bool RecordVisit(std::int64_t forum, const SessionContext& context) {
        if (!m_forums.ById(forum))
            return false;
        m_forums.RecordVisit(context.user, forum, Today("%d/%m/%y"));
        return true;
    }

    void RunListLine(const CommandCall& line, const SessionContext& context, Answer& answer) {
        bool selected = false;
        // A copy, because TakeWord erases arguments so that the numbers start at index 0.
        for (CommandCall call : SplitListLine(line)) {
            if (call.keyword == "ADDVISIT") {
                RecordVisit(NumberOr(call, 0), context);
                continue;
            }
            // The word doesn't change the lists, but left in place it would shift the numbers by
            // one.
            TakeWord(call, "NEWS");
            const std::int64_t forum = NumberOr(call, 0);
            const std::int64_t area = NumberOr(call, 1);
            const std::int64_t fromDay = DayOf(call.Text(2));
            // The lists go to the forum's window whatever the client's target
            // became meanwhile (a room's item answer selects its room).
            if (!selected && forum > 0) {
                answer.AddLine(ScriptLine("SELFORUM").Number(forum).Str());
                selected = true;
            }
            // RETRIEVEMSG takes the last two branches: a fourth argument is the root whose replies
            // are wanted, without it the area's threads are listed. The date limits files,
            // documents and threads, but not replies.
            if (call.keyword == "GETFORUMITEMS")
                ListItems(forum, area, "FILE", fromDay, answer);
            else if (call.keyword == "GETFORUMDOCS")
                ListItems(forum, area, "DOC", fromDay, answer);
            else if (call.arguments.size() > 3)
                ListReplies(NumberOr(call, 3), area, context, answer);
            else
                ListThreads(forum, area, fromDay, context, answer);
        }
        if (answer.Empty())
            AddNotice(answer, "Nessun elemento");
    }

    // Whether GETMESSAGE names one of the forums' messages the user may read.
    bool KnowsMessage(CommandCall call, const SessionContext& context) {
        // Strips the words in any order from its own copy, so the handler chosen afterwards still
        // gets them.
        while (TakeWord(call, "NEWS") || TakeWord(call, "NOREPLY")) {
        }
        return m_forums.Message(NumberOr(call, 0), context.user).has_value();
    }
    bool KnowsItem(std::int64_t number) { return m_forums.Item(number).has_value(); }

    void GetMessage(CommandCall call, const SessionContext& context, Answer& answer) {
        bool news = false;
        bool noReply = false;
        // Goes round until a pass takes nothing, so order and repetition don't matter. With
        // NOREPLY NEWS 105 the first pass takes NOREPLY, the second NEWS, the third nothing, and
        // 105 is then argument 0.
        for (bool taken = true; taken;) {
            const bool n = TakeWord(call, "NEWS");
            const bool r = TakeWord(call, "NOREPLY");
            news = news || n;
            noReply = noReply || r;
            taken = n || r;
        }
        // The lookup includes the user, so a message the user may not read gets the same box as a
        // missing one.
        const auto message = m_forums.Message(NumberOr(call, 0), context.user);
        const auto forum = message ? m_forums.ById(message->forum) : std::nullopt;
        if (!message || !forum) {
            AddMessageBox(answer, message::ItemMissing);
            return;
        }
        std::string areaName;
        // Area numbers repeat between forums: 1 is Italia in 4001 and Club in 4003, so the search
        // stays within the message's forum. The name stays empty if no area matches.
        for (const ForumArea& area : m_forums.Areas(forum->id))
            if (area.number == message->area)
                areaName = area.name;
        ScriptLine line("FORUMMSG");
        line.Number(message->number)
            .Number(message->parent)
            .Text(message->sender)
            .Text(message->recipient)
            .Text(message->date)
            .Text(message->subject)
            .Number(static_cast<std::int64_t>(message->text.size()))
            .Text(forum->name)
            .Text(areaName)
            .Number(forum->id)
            .Number(message->area);
        // The forum decides here as well as the request. Message 201 is in forum 4002, which has
        // READ and the news flag, so it goes out with NOREPLY and NEWS even if the client sent
        // neither word.
        if (noReply || forum->messagesRight != "READWRITE")
            line.Word("NOREPLY");
        if (news || forum->news)
            line.Word("NEWS");
        // A message downloaded for reading off line is stored by its forum's window.
        answer.AddLine(ScriptLine("SELFORUM").Number(forum->id).Str());
        answer.AddLine(line.Str());
        answer.packets.push_back(OutgoingPacket::Data(message->text, ForumMessageBlock));
    }

    // Returns nothing to tell success from refusal: a message for an unknown forum, for one
    // without READWRITE or without a recipient is dropped silently.
    void StoreMessage(CommandCall call, const IncomingRequest& request, const SessionContext& context) {
        TakeWord(call, "NEWS");
        NewForumMessage m;
        // 0 rather than -1 when missing, as the tables use 0 for the parent of a thread's root.
        m.replyTo = NumberOr(call, 0, 0);
        m.forum = NumberOr(call, 1);
        m.area = NumberOr(call, 2, 0);
        m.recipient = call.Text(3);
        m.date = call.Text(4);
        m.subject = call.Text(5);
        // The sender is the session's user; the command carries none of its own.
        m.sender = context.user;
        if (const std::string* text = request.DataByTag(MessageTextTag))
            m.text = *text;
        const auto forum = m_forums.ById(m.forum);
        if (!forum || forum->messagesRight != "READWRITE" || m.recipient.empty())
            return;
        // The date filters work on a day number. When the client's date gives 0, today's day takes
        // its place, while m.date keeps the text as sent.
        m_forums.Store(m, DayOf(m.date) != 0 ? DayOf(m.date) : DayOf(Today("%d/%m/%y")));
    }

    void GetPolicy(std::int64_t id, Answer& answer) {
        const auto forum = m_forums.ById(id);
        if (!forum) {
            AddMessageBox(answer, message::ItemMissing);
            return;
        }
        answer.AddLine(ScriptLine("FORUMPOLICY").Number(forum->id).Str());
        answer.packets.push_back(OutgoingPacket::Data(forum->policy, PolicyBlock));
    }

    void GetItemInfo(std::int64_t number, Answer& answer) {
        const auto item = m_forums.Item(number);
        if (!item) {
            AddMessageBox(answer, message::ItemMissing);
            return;
        }
        answer.AddLine(ScriptLine("FILEINFO")
                           .Text(item->fileName)
                           .Number(item->downloads)
                           .Number(item->size)
                           .Text(item->date)
                           .Text(item->format)
                           .Text(item->type)
                           .Str());
        answer.packets.push_back(OutgoingPacket::Data(item->description, FileInfoBlock));
    }

    void Upload(const CommandCall& call, const IncomingRequest& request, const SessionContext& context) {
        const auto forum = m_forums.ById(NumberOr(call, 0));
        if (!forum || forum->filesRight != "READWRITE")
            return;
        const ReceivedPacket* file = nullptr;
        // A packet that is unfinished or has no stored file doesn't count. If several qualify, the
        // last one is used.
        for (const ReceivedPacket& packet : request.Packets())
            if (!packet.fileName.empty() && !packet.storedPath.empty() && packet.finished)
                file = &packet;
        if (!file)
            return;
        ForumItem item;
        // The client chose this name, so it goes through SafeFileName before the title takes it
        // over.
        item.fileName = IncomingRequest::SafeFileName(file->fileName);
        item.title = item.fileName;
        // The size comes from the received packet, not from the total given in the command.
        item.size = file->length;
        item.date = Today("%d/%m/%y");
        if (const std::string* comment = request.DataByTag(UploadCommentTag))
            item.description = *comment;
        m_forums.AddUpload(forum->id, NumberOr(call, 1, 0), item, context.user, file->storedPath.string(),
                           DayOf(item.date));
    }

private:
    // Both kinds share one tab-separated text; for item 9101 its columns are Rifugi delle
    // Dolomiti, 01/06/98, 2048 and rifugi.txt. A file goes into the ITEMS list with its area as
    // text, a document through ADDDOCITEM with its area as a number.
    void ListItems(std::int64_t forum, std::int64_t area, std::string_view kind, std::int64_t fromDay,
                   Answer& answer) {
        for (const ForumItem& item : m_forums.Items(forum, area, kind, fromDay)) {
            const std::string line =
                item.title + "\t" + item.date + "\t" + std::to_string(item.size) + "\t" + item.fileName;
            if (kind == "FILE")
                answer.AddLine(ScriptLine("ADDENTRY")
                                   .Text("ITEMS")
                                   .Text(line)
                                   .Number(item.number)
                                   .Number(item.picture)
                                   .Text(std::to_string(item.area))
                                   .Str());
            else
                answer.AddLine(ScriptLine("ADDDOCITEM")
                                   .Text(line)
                                   .Number(item.number)
                                   .Number(item.picture)
                                   .Number(item.area)
                                   .Str());
        }
    }

    // The number after the message's own is its parent; the fixed 0 marks a root.
    void ListThreads(std::int64_t forum, std::int64_t area, std::int64_t fromDay,
                     const SessionContext& context, Answer& answer) {
        for (const ForumMessage& m : m_forums.Threads(forum, area, fromDay, context.user))
            answer.AddLine(ScriptLine("ADDMSGHEADER")
                               .Text(ThreadLine(m))
                               .Number(m.number)
                               .Number(0)
                               .Number(m.area)
                               .Str());
    }

    // Replies takes no area, so the area is checked here. The parent sent with a line can be
    // another reply: 103 answers 102, not the root 101.
    void ListReplies(std::int64_t root, std::int64_t area, const SessionContext& context, Answer& answer) {
        for (const ForumMessage& m : m_forums.Replies(root, context.user))
            if (m.area == area)
                answer.AddLine(ScriptLine("ADDMSGHEADER")
                                   .Text(ReplyLine(m))
                                   .Number(m.number)
                                   .Number(m.parent)
                                   .Number(m.area)
                                   .Str());
    }

    ForumStore m_forums;
};

} // namespace

// The handlers capture the shared pointer, which keeps the service alive after this function
// returns. Each Find has to come before the Register of the same keyword; after it, Find would
// give the forums' own handler instead of the earlier one.
void RegisterForumCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    auto forums = std::make_shared<ForumService>(store);
    using Handler = CommandDispatcher::Handler;

    const Handler previousGo = dispatcher.Find("GO");
    auto go = [forums, previousGo](const CommandCall& call, const IncomingRequest& request,
                                   const SessionContext& context, Answer& answer) {
        if (!forums->Describe(call.Text(0), context, answer) && previousGo)
            previousGo(call, request, context, answer);
    };
    dispatcher.Register("GO", go);
    // The same closure, so a GOTO to anything but a forum also ends at the earlier GO handler.
    dispatcher.Register("GOTO", go);

    const Handler previousEndVisit = dispatcher.Find("ENDVISIT");
    dispatcher.Register("ENDVISIT",
                        [forums, previousEndVisit](const CommandCall& call, const IncomingRequest& request,
                                                   const SessionContext& context, Answer& answer) {
                            if (!forums->RecordVisit(NumberOr(call, 0), context) && previousEndVisit)
                                previousEndVisit(call, request, context, answer);
                            // Set after the fallback too, so an ENDVISIT stays unanswered
                            // whichever handler took it.
                            answer.unanswered = true;
                        });
    dispatcher.Register("JOIN", [forums](const CommandCall& call, const IncomingRequest&,
                                         const SessionContext& context, Answer& answer) {
        forums->RecordVisit(NumberOr(call, 0), context);
        answer.unanswered = true;
    });
    for (std::string_view keyword : ListKeywords)
        dispatcher.Register(std::string(keyword), [forums](const CommandCall& call, const IncomingRequest&,
                                                           const SessionContext& context, Answer& answer) {
            // The call's keyword is just the first of the line; further ones are still among its
            // arguments.
            forums->RunListLine(call, context, answer);
        });
    // Mail of kind 'M' and the software library share GETMESSAGE and
    // GETITEMINFO with the forums: the forums answer for what they hold, the
    // handler registered before them for the rest.
    const Handler otherMessage = dispatcher.Find("GETMESSAGE");
    dispatcher.Register("GETMESSAGE",
                        [forums, otherMessage](const CommandCall& call, const IncomingRequest& request,
                                               const SessionContext& context, Answer& answer) {
                            // Without an earlier handler the forums take every number, and an
                            // unknown one gets the item-missing box.
                            if (otherMessage && !forums->KnowsMessage(call, context))
                                otherMessage(call, request, context, answer);
                            else
                                forums->GetMessage(call, context, answer);
                        });
    dispatcher.Register("STOREMESSAGE", [forums](const CommandCall& call, const IncomingRequest& request,
                                                 const SessionContext& context, Answer& answer) {
        forums->StoreMessage(call, request, context);
        answer.unanswered = true;
    });
    dispatcher.Register("GETPOLICY",
                        [forums](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                 Answer& answer) { forums->GetPolicy(NumberOr(call, 0), answer); });
    const Handler otherItemInfo = dispatcher.Find("GETITEMINFO");
    dispatcher.Register("GETITEMINFO",
                        [forums, otherItemInfo](const CommandCall& call, const IncomingRequest& request,
                                                const SessionContext& context, Answer& answer) {
                            if (otherItemInfo && !forums->KnowsItem(NumberOr(call, 0)))
                                otherItemInfo(call, request, context, answer);
                            else
                                forums->GetItemInfo(NumberOr(call, 0), answer);
                        });
    dispatcher.Register("UPLOAD", [forums](const CommandCall& call, const IncomingRequest& request,
                                           const SessionContext& context, Answer& answer) {
        forums->Upload(call, request, context);
        answer.unanswered = true;
    });
}

} // namespace vntd

/*
 * Answers the screen commands. GO and GOTO share one handler, which finds a screen in the content
 * store, appends its script and the item text lines worked out from that script, adds the services
 * lists for the main form and then records the visit. ENDVISIT closes a visit by session and
 * screen number. The handlers hold the store by reference, so it has to outlive the dispatcher's
 * use of them.
 */
#include "core/ScreenCommands.h"

#include "core/ContentMessages.h"
#include "core/ItemTextLoading.h"

namespace vntd {

namespace {

constexpr std::string_view MainForm = "MAIN_FORM";

bool SameNoCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters alone, whatever the locale; other bytes have to match exactly.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// The main form comes with the two lists of the primary services window,
// which the main form's room addresses as target kind 5.
void AddPrimaryServices(ContentStore& store, Answer& answer) {
    answer.AddLine("SELMAINFORM");
    for (const std::string_view list : {"SERVICES", "NWS"}) {
        for (const ListEntry& entry : store.PrimaryEntries(list))
            answer.AddLine(ScriptLine("ADDENTRY")
                               .Text(list)
                               .Text(entry.line)
                               .Number(entry.number)
                               .Number(entry.kind)
                               .Text(entry.label)
                               .Str());
    }
}

void Go(ContentStore& store, const CommandCall& call, const SessionContext& context, Answer& answer) {
    const std::string target = call.Name();
    if (target.empty()) {
        AddMessageBox(answer, message::NoServiceNamed);
        return;
    }
    const auto number = call.Number(0);
    const auto screen =
        number ? store.ScreenByNumber(static_cast<std::int64_t>(*number)) : store.ScreenByName(target);
    if (!screen) {
        AddMessageBox(answer, message::UnknownService(target));
        return;
    }
    answer.script += screen->script;
    // A stored script may lack its last line break; without one the first loading line would run
    // on into it.
    if (!answer.script.empty() && answer.script.back() != '\n')
        answer.script.push_back('\n');
    answer.script += ItemTextLoadingLines(screen->script);
    // The stored name decides, not what the client sent, so GO with the main form's number brings
    // the lists too.
    if (SameNoCase(screen->name, MainForm))
        AddPrimaryServices(store, answer);
    store.RecordVisit(context.sessionId, context.user, screen->number);
}

} // namespace

void RegisterScreenCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    auto go = [&store](const CommandCall& call, const IncomingRequest&, const SessionContext& context,
                       Answer& answer) { Go(store, call, context, answer); };
    dispatcher.Register("GO", go);
    dispatcher.Register("GOTO", go);
    dispatcher.Register("ENDVISIT", [&store](const CommandCall& call, const IncomingRequest&,
                                             const SessionContext& context, Answer& answer) {
        if (const auto number = call.Number(0))
            store.EndVisit(context.sessionId, static_cast<std::int64_t>(*number));
        // Set with or without a number, so a bare ENDVISIT gets no answer either.
        answer.unanswered = true;
    });
}

} // namespace vntd

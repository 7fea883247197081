/*
 * Answers requests for cached items from the content store. GETITEM shows a document or a single
 * item, while GETITEMCONTROL sends the item and tells a form's control to reload it. The reload
 * lines go out only on the first delivery that ItemDeliveries remembers for the session and item.
 */
#include "core/ItemCommands.h"

#include "core/ContentMessages.h"
#include "core/DocumentAnswer.h"

#include <memory>
#include <set>
#include <utility>

namespace vntd {

namespace {

// Which items each session has been sent for a control. Bounded: when full
// it starts again, at worst allowing one more reload per item.
class ItemDeliveries {
public:
    // Records the pair and tells whether it was new. Clearing comes before the insert, so the
    // current pair is remembered even when the set was full.
    bool First(unsigned session, std::int64_t item) {
        if (m_sent.size() >= MaxRemembered)
            m_sent.clear();
        return m_sent.emplace(session, item).second;
    }

private:
    static constexpr std::size_t MaxRemembered = 65536;
    std::set<std::pair<unsigned, std::int64_t>> m_sent;
};

// A form or control name as our scripts write them: printable, short.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    // Unsigned, so that accented letters above 0x7F do not turn negative and count as control
    // characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == '"')
            return false;
    return true;
}

// Tries the number as a document first, then as an item. A missing number and an unknown one both
// end in the same message box.
void GetItem(ContentStore& store, const CommandCall& call, Answer& answer) {
    const auto number = call.Number(0);
    if (number) {
        const auto value = static_cast<std::int64_t>(*number);
        if (const auto document = store.FindDocument(value)) {
            AnswerDocument(store, *document, answer);
            return;
        }
        if (const auto item = store.FindItem(value)) {
            AddItemPacket(*item, answer);
            answer.AddLine(ScriptLine("VIEWITEM").Number(item->number).Number(0).Number(item->format).Str());
            return;
        }
    }
    AddMessageBox(answer, message::ItemMissing);
}

void GetItemControl(ContentStore& store, ItemDeliveries& deliveries, const CommandCall& call,
                    const SessionContext& context, Answer& answer) {
    const std::string form = call.Text(0);
    const std::string control = call.Text(1);
    const auto number = call.Number(2);
    const auto item = number ? store.FindItem(static_cast<std::int64_t>(*number)) : std::nullopt;
    // Checked before anything is added, because both names are written back into script lines, and
    // a failed request must not count as a delivery.
    if (!item || !IsPlainName(form) || !IsPlainName(control)) {
        AddNotice(answer, message::ItemMissing);
        return;
    }
    AddItemPacket(*item, answer);
    // If session 7 asks twice for item 120, both answers carry the packet but only the first
    // carries the two lines below.
    if (!deliveries.First(context.sessionId, item->number))
        return;
    answer.AddLine(ScriptLine("SELROOM").Text(form).Str());
    answer.AddLine(ScriptLine("CTLNUMBER").Text(control).Number(item->number).Str());
}

} // namespace

void RegisterItemCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    dispatcher.Register("GETITEM",
                        [&store](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                 Answer& answer) { GetItem(store, call, answer); });
    // Shared with the handler, so the memory of deliveries outlives this function and spans all
    // later calls.
    auto deliveries = std::make_shared<ItemDeliveries>();
    dispatcher.Register(
        "GETITEMCONTROL",
        [&store, deliveries](const CommandCall& call, const IncomingRequest&, const SessionContext& context,
                             Answer& answer) { GetItemControl(store, *deliveries, call, context, answer); });
}

} // namespace vntd

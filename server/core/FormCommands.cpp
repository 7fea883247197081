/*
 * Answers form commands from the content store: filling a list from a stored query, opening a
 * mapped document, storing a submitted form and showing a catalogue entry's detail. Each handler
 * looks up its stored definition first and answers with a message if a needed step fails.
 * Submitted values arrive as a data block of the request, which Values finds by tag and decodes;
 * simple arguments come from the call.
 */
#include "core/FormCommands.h"

#include "core/ContentMessages.h"
#include "core/DocumentAnswer.h"
#include "core/FormValues.h"
#include "core/QueryTemplate.h"
#include "core/ScriptTemplate.h"

namespace vntd {

namespace {

constexpr std::uint8_t InsertFormTag = 9;
constexpr std::uint8_t DetailFormTag = 11;

void FillList(ContentStore& store, std::string_view command, const CommandCall& call, Answer& answer) {
    const auto query = store.FindQuery(command, call.Text(0), call.Text(1));
    // The client's text is just matched against the stored template to extract values; RunQuery
    // gets the stored query and those values, not the text. No query and no match end in the same
    // notice.
    const auto values = query ? QueryTemplate(query->templateText).Match(call.Text(2)) : std::nullopt;
    if (!values) {
        AddNotice(answer, message::QueryNotRecognised);
        return;
    }
    const std::vector<ListEntry> rows = store.RunQuery(*query, *values);
    answer.AddLine(ScriptLine("SELROOM").Text(query->form).Str());
    // The clear comes before the rows and is sent even when there are none, so old entries do not
    // remain beside the no-results box.
    answer.AddLine(ScriptLine("CTLCLEAR").Text(query->listControl).Str());
    for (const ListEntry& row : rows)
        answer.AddLine(ScriptLine("ADDENTRY")
                           .Text(query->listControl)
                           .Text(row.line)
                           .Number(row.number)
                           .Number(row.kind)
                           .Text(row.label)
                           .Str());
    if (rows.empty())
        AddMessageBox(answer, message::NoResults);
}

// Gives nothing both when the request has no block with this tag and when the block fails to
// decode, so callers handle a single failure case.
std::optional<std::vector<FormValue>> Values(const IncomingRequest& request, std::uint8_t tag) {
    const std::string* data = request.DataByTag(tag);
    if (!data)
        return std::nullopt;
    auto decoded = DecodeFormValues(*data);
    if (auto* values = std::get_if<std::vector<FormValue>>(&decoded))
        return std::move(*values);
    return std::nullopt;
}

void MapTo(ContentStore& store, const CommandCall& call, Answer& answer) {
    // MapValue takes the call's arguments in reverse order: argument 1 first, then argument 0,
    // which is also the one the error message quotes.
    const auto number = store.MapValue(call.Text(1), call.Text(0));
    const auto document = number ? store.FindDocument(*number) : std::nullopt;
    if (!document) {
        AddMessageBox(answer, message::UnknownMapping(call.Text(0)));
        return;
    }
    AnswerDocument(store, *document, answer);
}

void InsertFormValues(ContentStore& store, const CommandCall& call, const IncomingRequest& request,
                      const SessionContext& context, Answer& answer) {
    const auto number = call.Number(0);
    const auto form = number ? store.FindInsertForm(static_cast<std::int64_t>(*number)) : std::nullopt;
    const auto values = Values(request, InsertFormTag);
    // Values are paired with fields by position, so the counts must be equal: two values for a
    // form of three fields are rejected whole, with nothing stored.
    if (!form || !values || values->size() != form->fields.size()) {
        AddMessageBox(answer, message::FormRejected);
        return;
    }
    std::vector<StoredValue> stored;
    for (std::size_t i = 0; i < values->size(); ++i) {
        const FormValue& value = (*values)[i];
        stored.push_back({form->fields[i], static_cast<int>(value.type), value.ToText()});
    }
    // The form's reply and the closing lines follow only a successful store; on failure no
    // CLOSEROOM is sent.
    if (!store.StoreSubmission(form->number, context.user, stored)) {
        AddMessageBox(answer, message::StoreFailure);
        return;
    }
    AddMessageBox(answer, form->reply);
    answer.AddLine(ScriptLine("SELROOM").Text(form->screenName).Str());
    answer.AddLine("CLOSEROOM");
}

void DetailFormValues(ContentStore& store, const CommandCall& call, const IncomingRequest& request,
                      Answer& answer) {
    const auto number = call.Number(0);
    const auto detail = number ? store.FindDetailForm(static_cast<std::int64_t>(*number)) : std::nullopt;
    const auto values = Values(request, DetailFormTag);
    std::optional<CatalogueEntry> entry;
    if (detail && values) {
        for (const FormValue& value : *values) {
            // The first integer value is taken as the entry's id, and the search stops there even
            // if no entry is found: given a text, 7 and 12, only 7 is looked up.
            if (value.type == TdsType::Int) {
                entry = store.FindEntry(detail->collection, value.number);
                break;
            }
        }
    }
    // An entry exists only if detail was found, which makes dereferencing detail valid here; past
    // the script check, entry is known to be set as well.
    const auto script = entry ? store.FormTemplate(detail->templateName) : std::nullopt;
    if (!script) {
        AddMessageBox(answer, message::DetailMissing);
        return;
    }
    if (const auto picture = entry->pictureItem != 0 ? store.FindItem(entry->pictureItem) : std::nullopt)
        AddItemPacket(*picture, answer);
    answer.script += FillScriptTemplate(*script, {{"id", std::to_string(entry->id)},
                                                  {"title", entry->title},
                                                  {"line", entry->line},
                                                  {"body", entry->body},
                                                  {"picture_item", std::to_string(entry->pictureItem)}});
}

} // namespace

void RegisterFormCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    // Each command points to a string literal, so the copy in the handler stays valid after the
    // loop. The store is captured by reference and must outlive the handlers.
    for (const char* command : {"FILLSQL", "FILLFT"}) {
        dispatcher.Register(
            command, [&store, command](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                       Answer& answer) { FillList(store, command, call, answer); });
    }
    dispatcher.Register("MAPTO",
                        [&store](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                 Answer& answer) { MapTo(store, call, answer); });
    dispatcher.Register("INSERTFORM", [&store](const CommandCall& call, const IncomingRequest& request,
                                               const SessionContext& context, Answer& answer) {
        InsertFormValues(store, call, request, context, answer);
    });
    dispatcher.Register(
        "DETAILFORM", [&store](const CommandCall& call, const IncomingRequest& request, const SessionContext&,
                               Answer& answer) { DetailFormValues(store, call, request, answer); });
}

} // namespace vntd

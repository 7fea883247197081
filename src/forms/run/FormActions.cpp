/*
 * Runs script actions against the form of the target room, either changing its controls directly
 * or turning their values into server requests. Execute classifies the code, finds the form and,
 * for most codes, the named control, then passes the work to ControlOperation, Query or Submit.
 * Values are collected before a request is sent, so a control or form that yields none stops the
 * action with nothing sent. The class keeps no state of its own between calls; it works through
 * the target, the documents and the sender it was given.
 */
#include "forms/run/FormActions.h"

#include "forms/script/Codes.h"
#include "forms/script/CommandSender.h"
#include "forms/model/CurrentTarget.h"
#include "forms/run/DocumentOperations.h"
#include "forms/model/FormQuery.h"
#include "forms/script/OCommandParser.h"
#include "forms/model/OForm.h"
#include "forms/run/RoomHost.h"
#include "forms/run/TargetDocuments.h"
#include "platform/Document.h"

namespace vnt {

namespace {

// Name codes 20-25 of the interpreter's checked requests.
constexpr int DetailFormName = 0;
constexpr int InsertFormName = 1;
constexpr int GoName = 2;
constexpr int GetItemName = 3;
constexpr int MapToName = 4;
constexpr int QueryName = 5;

// These tags mark the value records that Submit attaches to its request, one for each of the two
// commands.
constexpr std::uint8_t InsertFormTag = 9;
constexpr std::uint8_t DetailFormTag = 11;

// Codes that need the named control (text 0) of the target room's form.
bool NeedsNamedControl(std::uint16_t code) {
    // Keep this list in step with the switch in ControlOperation: a code missing here never gets
    // there, and one listed only here is reported as handled without doing anything.
    switch (code) {
    case codes::ActionSetVisible:
    case codes::ActionSetText:
    case codes::ActionSetFlag:
    case codes::ActionAddEntry:
    case codes::ActionSetClickScript:
    case codes::ActionSetFont:
    case codes::ActionSetOption:
    case codes::ActionSetDoubleClickScript:
    case codes::ActionSetSelectScript:
    case codes::ActionGetItem:
    case codes::ActionMapTo:
    case codes::ActionShowText:
    case codes::ActionGo:
    case codes::ActionSetNumber:
    case codes::ActionClear:
    case codes::ActionCopyNumber:
    case codes::ActionOfferFile:
        return true;
    default:
        return false;
    }
}

bool NeedsFormOnly(std::uint16_t code) {
    // For these codes text 0 is not looked up as a control: the queries pass it to BuildQuery, and
    // the submissions read number 0 instead.
    return code == codes::ActionFillSql || code == codes::ActionFillFt || code == codes::ActionCloseRoom ||
           code == codes::ActionInsertForm || code == codes::ActionDetailForm;
}

} // namespace

OForm* FormActions::TargetForm() const {
    if (!m_target.Is(TargetKind::Room))
        return nullptr;
    // RoomDocument is an interface beside CDocument, so it takes a dynamic cast to reach it. A
    // null document gives null here too.
    auto* room = dynamic_cast<RoomDocument*>(m_target.Document());
    return room ? room->Form() : nullptr;
}

// The result says whether the code belongs here, not whether anything happened: a missing form or
// control still returns true, so the caller need not try the code elsewhere.
bool FormActions::Execute(std::uint16_t code, const OCommandParser& parser) {
    const bool named = NeedsNamedControl(code);
    if (!named && !NeedsFormOnly(code))
        return false;
    OForm* form = TargetForm();
    if (!form)
        return true;
    if (code == codes::ActionCloseRoom) {
        if (auto* room = dynamic_cast<RoomDocument*>(m_target.Document()))
            room->CloseRoom();
        return true;
    }
    if (code == codes::ActionFillSql || code == codes::ActionFillFt) {
        Query(code, *form, parser);
        return true;
    }
    if (code == codes::ActionInsertForm || code == codes::ActionDetailForm) {
        Submit(code, *form, parser);
        return true;
    }
    OFormControl* control = form->FindControl(parser.GetText(0));
    if (!control)
        return true;
    // The operation's own result is dropped; a refused change looks the same to the caller as a
    // successful one.
    ControlOperation(code, *form, *control, parser);
    return true;
}

bool FormActions::ControlOperation(std::uint16_t code, OForm& form, OFormControl& control,
                                   const OCommandParser& parser) {
    switch (code) {
    case codes::ActionSetVisible:
        // Text 0 is already the control's name, so index 0 of IsYes and GetOption counts in a
        // separate sequence from the text and number arguments.
        control.SetVisible(parser.IsYes(0), true);
        return true;
    case codes::ActionSetText:
        return control.SetText(parser.GetText(1), true);
    case codes::ActionSetFlag:
        return control.SetFlag(parser.IsYes(0));
    case codes::ActionAddEntry:
        // The casts keep the bits of a negative number: -1 arrives as 4294967295.
        return control.AddEntry(parser.GetText(1), static_cast<std::uint32_t>(parser.GetNumber(2)),
                                static_cast<std::uint32_t>(parser.GetNumber(3)), parser.GetText(4));
    case codes::ActionSetClickScript:
        return control.SetClickScript(parser.GetText(1));
    case codes::ActionSetFont:
        return control.SetFont(parser.GetText(1), parser.GetNumber(2), true);
    case codes::ActionSetOption:
        return control.SetOption(parser.GetOption(0));
    case codes::ActionSetDoubleClickScript:
        return control.SetDoubleClickScript(parser.GetText(1));
    case codes::ActionSetSelectScript:
        return control.SetSelectScript(parser.GetText(1));
    case codes::ActionShowText:
        return control.ShowText(parser.GetText(1));
    case codes::ActionSetNumber:
        return control.SetNumber(parser.GetNumber(1), true);
    case codes::ActionClear:
        control.Clear();
        return true;
    case codes::ActionGetItem:
        SendValue("GETITEM ", GetItemName, control);
        return true;
    case codes::ActionGo:
        SendValue("GO ", GoName, control);
        return true;
    case codes::ActionMapTo:
        MapTo(control, parser);
        return true;
    case codes::ActionCopyNumber: {
        // The named control is the destination and text 1 names the source. If the source is
        // missing or has no number, the destination keeps its value.
        OFormControl* source = form.FindControl(parser.GetText(1));
        if (!source)
            return false;
        const std::optional<std::int32_t> number = source->GetNumber();
        return number && control.SetNumber(*number, true);
    }
    case codes::ActionOfferFile: {
        // The file's id comes from the control, not from the command. Without one the download
        // document is not even looked up.
        const std::optional<std::int32_t> id = control.GetNumber();
        if (!id)
            return false;
        auto* downloads =
            dynamic_cast<DownloadDocument*>(m_documents.GetDocumentOf(TargetKind::DownloadManager));
        if (downloads)
            downloads->AddOfferedFile(*id, parser.GetText(1), parser.GetNumber(2),
                                      parser.GetOption(0) == codes::DownloadShowWhenReceived);
        return downloads != nullptr;
    }
    default:
        return false;
    }
}

void FormActions::SendValue(const char* prefix, int nameCode, OFormControl& control) {
    // GetValue comes first because an empty result means nothing may be sent. The prefix brings
    // its own trailing space, so a value of "12" with "GO " becomes "GO 12".
    const std::optional<std::string> value = control.GetValue();
    if (!value)
        return;
    ServerRequest request;
    request.name = request::InterpreterChecked(nameCode);
    request.command = prefix + *value;
    m_sender.Send(request);
}

void FormActions::Query(std::uint16_t code, OForm& form, const OCommandParser& parser) {
    QueryValues values;
    // The slots tie arguments 6, 7 and 8 to the first, second and third value by position.
    std::string* slots[] = {&values.first, &values.second, &values.third};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t argument = 6 + k;
        // With eight arguments, k = 0 needs seven and k = 1 needs eight, so both are read; k = 2
        // needs nine and ends the loop, leaving the third value as it was initialised.
        if (parser.GetArgumentCount() < argument + 1)
            break;
        OFormControl* control = form.FindControl(parser.GetText(argument));
        // An unknown control skips only its own slot, so the values after it do not shift forward.
        if (!control)
            continue;
        // A value the user must give and did not: the control said so, nothing is sent.
        const std::optional<std::string> value = control->GetValue();
        if (!value)
            return;
        *slots[k] = DoubleDoubleQuotes(DoubleSingleQuotes(*value));
    }
    ServerRequest request;
    request.name = request::InterpreterChecked(QueryName);
    // Both codes share the same query text and request name; only the command word differs.
    request.command = (code == codes::ActionFillSql ? "FILLSQL " : "FILLFT ") +
                      BuildQuery(parser.GetText(0), parser.GetText(1), parser.GetText(2), parser.GetNumber(3),
                                 parser.GetNumber(4), parser.GetNumber(5), values);
    m_sender.Send(request);
}

void FormActions::MapTo(OFormControl& control, const OCommandParser& parser) {
    const std::optional<std::string> value = control.GetValue();
    if (!value)
        return;
    // The value is inserted into the template in text 1, and the result stands between double
    // quotes, which is why the value goes through DoubleDoubleQuotes first. Text 2 follows outside
    // the quotes.
    std::string command = "MAPTO \"" + SubstitutePlaceholders(parser.GetText(1), DoubleDoubleQuotes(*value)) +
                          "\" " + parser.GetText(2);
    // Appends fourteen more texts, 3 to 16, each after a space. The bounds are fixed and do not
    // depend on the argument count, unlike the loop in Query.
    for (std::size_t k = 3; k <= 16; ++k)
        command.append(" ").append(parser.GetText(k));
    ServerRequest request;
    request.name = request::InterpreterChecked(MapToName);
    request.command = std::move(command);
    m_sender.Send(request);
}

void FormActions::Submit(std::uint16_t code, OForm& form, const OCommandParser& parser) {
    // Built before the request, because a form that gives no records must cancel the whole
    // submission.
    std::optional<std::string> records = form.BuildValueRecords();
    if (!records)
        return;
    // Execute passes only the two submission codes, so anything but an insert is a detail request.
    // This one flag keeps name, command word and tag matched.
    const bool insert = code == codes::ActionInsertForm;
    ServerRequest request;
    request.name = request::InterpreterChecked(insert ? InsertFormName : DetailFormName);
    // The number is written as unsigned, so -1 would appear as 4294967295 and no minus sign
    // reaches the command.
    request.command = (insert ? "INSERTFORM " : "DETAILFORM ") +
                      std::to_string(static_cast<std::uint32_t>(parser.GetNumber(0)));
    // The values travel as tagged data beside the command, not in its text. The records are moved
    // out and must not be used after this.
    request.data.push_back({insert ? InsertFormTag : DetailFormTag, std::move(*records)});
    m_sender.Send(request);
}

} // namespace vnt

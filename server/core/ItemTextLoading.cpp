/*
 * Scans a form script for edit fields that are given an item number and writes the lines that make
 * those controls load their items. A field "note" with SETNUMBER 42 yields SELROOM with the form's
 * name, then CTLNUMBER "note" 42.
 */
#include "core/ItemTextLoading.h"

#include "core/CommandText.h"
#include "core/ScriptLine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vntd {

std::string ItemTextLoadingLines(std::string_view formScript) {
    std::string form;
    std::string field; // the edit field being declared; empty outside one
    std::vector<std::pair<std::string, std::int64_t>> loads;
    for (const CommandCall& call : CommandCall::ParseAll(formScript)) {
        if (call.keyword == "BEGINFORM" && form.empty())
            form = call.Text(0);
        else if (call.keyword == "MULTIEDIT" || call.keyword == "EDITFIELD")
            field = call.Text(0);
        else if (call.keyword == "ENDMULTIEDIT" || call.keyword == "ENDEDITFIELD")
            field.clear();
        else if (call.keyword == "SETNUMBER" && !field.empty()) {
            // Zero and numbers beyond 32 bits are skipped.
            if (const auto number = call.Number(0); number && *number != 0 && *number <= UINT32_MAX)
                loads.emplace_back(field, static_cast<std::int64_t>(*number));
        }
    }
    // Without a form name there is nothing to select, so the loads are dropped too.
    if (form.empty() || loads.empty())
        return {};
    std::string lines = ScriptLine("SELROOM").Text(form).Str() + '\n';
    for (const auto& [control, number] : loads)
        lines += ScriptLine("CTLNUMBER").Text(control).Number(number).Str() + '\n';
    return lines;
}

} // namespace vntd

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vntd {

// Fills a script kept in the content database: each {name} becomes its value.
// Placeholders stand between double quotes in the template, so a value has
// its double quotes doubled and control characters blanked (ScriptLine::Clean)
// and cannot leave the text it is put in. Unknown placeholders stay as written.
std::string FillScriptTemplate(std::string_view script, const std::map<std::string, std::string>& values);

} // namespace vntd

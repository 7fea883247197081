#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vnt {

class CommandSender;
class CurrentTarget;
class Prompts;
class ScriptRunner;

// The system's dialog base units, in pixels: what dialog-unit positions and
// form extents are scaled by.
struct DialogUnits {
    int x = 8;
    int y = 16;
};

// What forms and their controls reach outside themselves. Made by the
// interpreter; every member outlives the forms built with it.
struct FormServices {
    CommandSender& sender;
    Prompts& prompts;
    ScriptRunner& scripts;
    CurrentTarget& target;
    DialogUnits units;
    // The search button's dialog ("Ricerca"): the entered text, or nothing
    // when the user cancelled. Unset: the dialog is never confirmed.
    std::function<std::optional<std::string>()> askSearchText;
};

} // namespace vnt

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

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

// Dialog units given at once or measured when first asked for: measuring
// loads the room's font, which nothing but a room needs, so a client that
// opens no room never pays for it.
class DialogUnitsSource {
public:
    DialogUnitsSource(DialogUnits units) : m_units(units) {}
    DialogUnitsSource(int x, int y) : m_units{x, y} {}
    explicit DialogUnitsSource(std::function<DialogUnits()> measure) : m_measure(std::move(measure)) {}

    const DialogUnits& Get() const {
        if (m_measure) {
            m_units = m_measure();
            m_measure = nullptr;
        }
        return m_units;
    }

private:
    mutable std::function<DialogUnits()> m_measure;
    mutable DialogUnits m_units;
};

// What forms and their controls reach outside themselves. Made by the
// interpreter; every member outlives the forms built with it.
struct FormServices {
    CommandSender& sender;
    Prompts& prompts;
    ScriptRunner& scripts;
    CurrentTarget& target;
    DialogUnitsSource units;
    // The search button's dialog ("Ricerca"): the entered text, or nothing
    // when the user cancelled. Unset: the dialog is never confirmed.
    std::function<std::optional<std::string>()> askSearchText;
};

} // namespace vnt

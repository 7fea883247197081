#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vnt {

// What the command router learns about one command id during idle-time
// updating: enabled or not, and optionally a new text and check mark. The
// user interface applies it to the menu item or toolbar button of that id.
class CommandState {
public:
    explicit CommandState(std::uint32_t id) : m_id(id) {}

    std::uint32_t Id() const { return m_id; }
    void Enable(bool enabled = true) { m_enabled = enabled; }
    void SetText(std::string text) { m_text = std::move(text); }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_check = check; }

    bool IsEnabled() const { return m_enabled; }
    const std::optional<std::string>& Text() const { return m_text; }
    const std::optional<int>& Check() const { return m_check; }

private:
    std::uint32_t m_id;
    bool m_enabled = true;
    std::optional<std::string> m_text;
    std::optional<int> m_check;
};

} // namespace vnt

/*
 * Holds the state behind the connection preferences: prefix, number, the PAP choice and whether
 * the user may change it. Changes of node or number end in UpdatePapState, which derives the PAP
 * state from the node list, and Confirmed joins prefix and number back into one value.
 */
#include "dialup/ConnectionPrefsForm.h"

#include <cctype>

namespace vnt {

namespace {

// The list's select-by-prefix search, blind to the letter case as a combo box is.
bool BeginsWith(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

ConnectionPrefsForm::ConnectionPrefsForm(const std::vector<std::string>& nodes, const std::string& number,
                                         bool usePAP)
    : m_number(number), m_pap(usePAP) {
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) {
        m_prefix = number.substr(0, comma);
        m_number = number.substr(comma + 1);
    }
    for (const std::string& node : nodes) {
        m_nodes.push_back(ParseAccessNode(node));
        m_items.push_back({m_nodes.back().text, m_nodes.back().pap ? 1 : 0});
    }
    // The stored "02,40401000" finds "02,40401000 (Milano)"; the first match ends the loop, and an
    // empty number matches the first node.
    for (std::size_t i = 0; i < m_items.size() && m_initialNode < 0; ++i)
        if (BeginsWith(m_items[i].text, number))
            m_initialNode = static_cast<int>(i);
    // Opening keeps the stored choice for a node that leaves it to the user.
    const bool stored = m_pap;
    UpdatePapState();
    if (m_papEnabled)
        m_pap = stored;
}

void ConnectionPrefsForm::SelectNode(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        return;
    const AccessNode& node = m_nodes[static_cast<std::size_t>(index)];
    // The prefix has to be set here, since SetNumber leaves it alone.
    m_prefix = node.prefix;
    m_pap = node.pap;
    SetNumber(node.number);
}

void ConnectionPrefsForm::SetNumber(std::string number) {
    m_number = std::move(number);
    UpdatePapState();
}

void ConnectionPrefsForm::SetPap(bool on) {
    if (m_papEnabled)
        m_pap = on;
}

void ConnectionPrefsForm::UpdatePapState() {
    // Compares the number without its prefix, and the first match wins. A PAP node forces PAP on
    // and locks it; another node switches it off but lets the user change it. A number not in the
    // list also forces it on.
    for (const AccessNode& node : m_nodes) {
        if (node.number == m_number) {
            m_pap = node.pap;
            m_papEnabled = !node.pap;
            return;
        }
    }
    m_pap = true;
    m_papEnabled = false;
}

ConnectionPreferences ConnectionPrefsForm::Confirmed() const {
    ConnectionPreferences values;
    values.prefix = m_prefix;
    values.accessNumber = m_prefix.empty() ? m_number : m_prefix + "," + m_number;
    values.usePAP = m_pap;
    return values;
}

} // namespace vnt

#pragma once

#include <string>
#include <vector>

#include "dialup/AccessNumbers.h"
#include "settings/PreferenceValues.h"

namespace vnt {

// The connection preferences dialog without its widgets: the access nodes,
// the prefix and number split at the first comma, and the PAP rules (a
// number no node carries, or a node marked PAP, always certifies with PAP;
// only a node without the mark leaves the choice to the user).
class ConnectionPrefsForm {
public:
    struct NodeItem {
        std::string text; // as the list shows it, without the mark
        int value = 0;    // 1 for a node marked PAP
    };

    // number and usePAP as the caller stored them; nodes from the access-number file.
    ConnectionPrefsForm(const std::vector<std::string>& nodes, const std::string& number, bool usePAP);

    const std::vector<NodeItem>& Nodes() const { return m_items; }
    // The node whose text begins with the number received, -1 when none does.
    int InitialNode() const { return m_initialNode; }

    const std::string& Prefix() const { return m_prefix; }
    const std::string& Number() const { return m_number; }
    bool Pap() const { return m_pap; }
    bool PapEnabled() const { return m_papEnabled; }

    // A node chosen from the list: prefix, number and PAP from it.
    void SelectNode(int index);
    // The number edit changed: the PAP state follows the nodes.
    void SetNumber(std::string number);
    void SetPrefix(std::string prefix) { m_prefix = std::move(prefix); }
    // The user's own tick, honoured only while the box is enabled.
    void SetPap(bool on);

    // "OK": the access number with its prefix joined by a comma.
    ConnectionPreferences Confirmed() const;

private:
    void UpdatePapState();

    std::vector<AccessNode> m_nodes;
    std::vector<NodeItem> m_items;
    int m_initialNode = -1;
    std::string m_prefix;
    std::string m_number;
    bool m_pap = false;
    bool m_papEnabled = true;
};

} // namespace vnt

#pragma once

#include "settings/PreferenceValues.h"

namespace vnt {

// The four hidden pairs of the mail preferences: "Visualizza subito" carries
// the setting's value, "Scarica nella casella" its opposite. Clicking either
// box of a pair sets the other to the opposite; values nobody clicked go
// back as they came.
enum class MailKind { Urgent, Normal, Attach, Advertising };

class MailPreferencePairs {
public:
    explicit MailPreferencePairs(MailPreferences values) : m_values(values) {}

    bool ShowAtOnce(MailKind kind) const { return m_values.*Member(kind) != 0; }
    bool DownloadToBox(MailKind kind) const { return m_values.*Member(kind) == 0; }
    void SetShowAtOnce(MailKind kind, bool on) { m_values.*Member(kind) = on ? 1 : 0; }
    void SetDownloadToBox(MailKind kind, bool on) { m_values.*Member(kind) = on ? 0 : 1; }

    const MailPreferences& Values() const { return m_values; }
    MailPreferences& Values() { return m_values; }

private:
    static int MailPreferences::*Member(MailKind kind);

    MailPreferences m_values;
};

} // namespace vnt

#pragma once

#include <QDialog>

#include "dialogs/MailPreferencePairs.h"

class QCheckBox;

namespace vnt {

// "Preferenze per la posta" (template 120): fetching the mail and emptying
// the outbox at connection. The four pairs of "Visualizza subito" and
// "Scarica nella casella" boxes are made disabled and never shown; their
// values go back unchanged unless a box is clicked.
class CMailPrefsDialog : public QDialog {
    Q_OBJECT
public:
    CMailPrefsDialog(const MailPreferences& values, QWidget* parent = nullptr);

    MailPreferences Values() const;

private:
    struct Pair {
        MailKind kind;
        QCheckBox* showAtOnce;
        QCheckBox* downloadToBox;
    };
    void ShowPair(const Pair& pair);

    MailPreferencePairs m_pairs;
    QCheckBox* m_downloadMail = nullptr;
    QCheckBox* m_sendOutbox = nullptr;
};

} // namespace vnt

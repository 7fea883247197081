#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace vnt {

class Prompts;

// "Cambia Password" (template 146): the new password twice, hidden. OK with
// two different texts says so, empties both and stays open.
class CChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit CChangePasswordDialog(Prompts& prompts, QWidget* parent = nullptr);

    // The new password of a confirmed dialog.
    std::string Password() const;

    void accept() override;

private:
    Prompts& m_prompts;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
};

} // namespace vnt

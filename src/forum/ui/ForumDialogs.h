#pragma once

#include <QDialog>

#include <string>

#include "forms/run/ClientServices.h"

class QLineEdit;
class QPlainTextEdit;

namespace vnt {

class Prompts;

// "Richiesta password" (template 186): OK only with the forum's password, typed exactly.
class CForumPasswordDlg final : public QDialog {
    Q_OBJECT
public:
    CForumPasswordDlg(std::string password, Prompts& prompts, QWidget* parent = nullptr);
    QLineEdit* PasswordEdit() const { return m_edit; }
    void accept() override;

private:
    std::string m_password;
    Prompts& m_prompts;
    QLineEdit* m_edit = nullptr;
};

// "Partecipazione a un forum" (template 169): the conditions, "Si" or "No" (the default).
class CForumParticipationDlg final : public QDialog {
    Q_OBJECT
public:
    CForumParticipationDlg(const std::string& conditions, QWidget* parent = nullptr);
};

// A read-only text with OK: "Politica del forum" (template 171).
class CForumTextDlg final : public QDialog {
    Q_OBJECT
public:
    CForumTextDlg(const QString& title, const std::string& text, QWidget* parent = nullptr);
};

} // namespace vnt

#include "forum/ui/ForumDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forum/ui/ForumWidgets.h"
#include "platform/StringIds.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/OkCancelButtons.h"
#include "widgets/ui/ShownServerText.h"

namespace vnt {

namespace {

// Named after their dialog template and control ids, as the other dialogs.
void Tag(QWidget& widget, const char* kind, int id) {
    widget.setObjectName(QString::fromLatin1(kind) + QString::number(id));
}

// The text is all a screen reader could call it by; name says what it holds.
QPlainTextEdit* ReadOnlyText(const std::string& text, const QString& name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    Tag(*edit, "control", 1048);
    edit->setAccessibleName(name);
    edit->setReadOnly(true);
    edit->setPlainText(ShownServerText(text));
    return edit;
}

} // namespace

CForumPasswordDlg::CForumPasswordDlg(std::string password, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_password(std::move(password)), m_prompts(prompts) {
    Tag(*this, "dialog", 186);
    setWindowTitle(QStringLiteral("Richiesta password"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        ToQString("Per accedere a questo forum \xE8 necessario inserire una password di abilitazione"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_edit = new QLineEdit(this);
    Tag(*m_edit, "control", 1000);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(15);
    auto* field = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("&Password:"), this);
    SetLabelFor(*label, *m_edit);
    field->addRow(label, m_edit);
    layout->addLayout(field);
    layout->addWidget(MakeOkCancelButtons(*this));
}

// Overrides the virtual QDialog::accept, so confirming closes the dialog only on a match. The
// comparison is exact, including case and spaces, and is made on the converted std::string, the
// form in which the forum's password is held.
void CForumPasswordDlg::accept() {
    if (FromQString(m_edit->text()) == m_password) {
        QDialog::accept();
        return;
    }
    ShowClientMessage(m_prompts, ids::WrongForumPassword, PromptIcon::Stop, ids::TitleClientError);
    // After a mismatch the dialog stays open with the old entry selected, so the next keystroke
    // replaces it. There is no limit on attempts; cancelling is the way out.
    m_edit->selectAll();
    m_edit->setFocus();
}

CForumParticipationDlg::CForumParticipationDlg(const std::string& conditions, QWidget* parent)
    : QDialog(parent) {
    Tag(*this, "dialog", 169);
    setWindowTitle(QStringLiteral("Partecipazione a un forum"));
    auto* layout = new QVBoxLayout(this);
    auto* warning =
        new QLabel(ToQString("ATTENZIONE: leggere attentamente prima di dichiarare l'accettazione "
                             "delle condizioni di partecipazione"),
                   this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    layout->addWidget(ReadOnlyText(conditions, QStringLiteral("Condizioni di partecipazione"), this));
    auto* question = new QLabel(ToQString("Dopo aver letto attentamente quanto sopra, dichiaro di voler "
                                          "partecipare a questo forum:"),
                                this);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QStringLiteral("Si"), QDialogButtonBox::AcceptRole);
    QPushButton* no = buttons->addButton(QStringLiteral("No"), QDialogButtonBox::RejectRole);
    Tag(*yes, "control", 1);
    Tag(*no, "control", 2);
    no->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CForumTextDlg::CForumTextDlg(const QString& title, const std::string& text, QWidget* parent)
    : QDialog(parent) {
    Tag(*this, "dialog", 171);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReadOnlyText(text, title, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace vnt

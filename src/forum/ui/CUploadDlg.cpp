#include "forum/ui/CUploadDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "forms/script/CommandSender.h"
#include "forum/ForumItems.h"
#include "forum/ForumPrompts.h"
#include "forum/ui/ForumWidgets.h"
#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {

namespace {

// Counted in QString units (UTF-16), before the text is converted for the request.
constexpr int MaxComment = 5000;

} // namespace

CUploadDlg::CUploadDlg(CommandSender& sender, Prompts& prompts, std::uint32_t forumId, std::uint16_t area,
                       QWidget* parent)
    : QDialog(parent), m_sender(sender), m_prompts(prompts), m_forumId(forumId), m_area(area) {
    setWindowTitle(QStringLiteral("Richiesta di upload in un forum"));
    auto* layout = new QVBoxLayout(this);
    auto* commentLabel = new QLabel(QStringLiteral("Commenti e descrizione:"), this);
    layout->addWidget(commentLabel);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("comment"));
    SetLabelFor(*commentLabel, *m_comment);
    layout->addWidget(m_comment, 1);
    auto* fileLabel = new QLabel(QStringLiteral("File:"), this);
    layout->addWidget(fileLabel);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("file"));
    SetLabelFor(*fileLabel, *m_file);
    m_file->setMaxLength(150);
    layout->addWidget(m_file);
    auto* buttons = new QHBoxLayout;
    CPictureButton* send = MakeForumButton(this, "send", 197, "Invia");
    CPictureButton* choose = MakeForumButton(this, "choose", 198, "Scegli il file");
    CPictureButton* cancel = MakeForumButton(this, "cancel", 194, "Annulla");
    buttons->addWidget(send);
    buttons->addWidget(choose);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(send, &QPushButton::clicked, this, &CUploadDlg::Send);
    connect(choose, &QPushButton::clicked, this, &CUploadDlg::ChooseFile);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        if (m_comment->toPlainText().size() > MaxComment)
            m_comment->setPlainText(m_comment->toPlainText().left(MaxComment));
    });
}

void CUploadDlg::ChooseFile() {
    FileDialogRequest request;
    request.title = "Scegli il file";
    request.mustExist = true;
    request.filters = {{"Tutti i tipi", "*.*"},
                       {"File di testo", "*.txt"},
                       {"Documenti", "*.doc;*.cg"},
                       {"Immagini", "*.tif;*.gif;*.pcx"},
                       {"File Mosaic (HTML)", "*.htm"}};
    // A cancelled choice returns no path and leaves the field's present text alone.
    if (const std::optional<std::string> path = m_prompts.OpenFile(request))
        m_file->setText(ToQString(*path));
}

void CUploadDlg::Send() {
    const std::optional<ServerRequest> upload = MakeUploadRequest(
        m_forumId, m_area, FromQString(m_comment->toPlainText()), FromQString(m_file->text()));
    // No request means the file cannot be used: the message is shown and the focus goes to the
    // path so that it can be corrected.
    if (!upload) {
        ShowCannotOpenFile(m_prompts);
        m_file->setFocus();
        return;
    }
    // When the sender refuses the request the dialog stays open, so the comment need not be typed
    // again.
    if (!m_sender.Send(*upload))
        return;
    accept();
}

} // namespace vnt

#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPlainTextEdit;

namespace vnt {

class CommandSender;
class Prompts;

// "Richiesta di upload in un forum": a comment and a local file, sent with
// UPLOAD into the forum's current area; a file that cannot be found is
// refused with a message and the dialog stays open.
class CUploadDlg final : public QDialog {
    Q_OBJECT
public:
    CUploadDlg(CommandSender& sender, Prompts& prompts, std::uint32_t forumId, std::uint16_t area,
               QWidget* parent = nullptr);

    QPlainTextEdit* CommentEdit() const { return m_comment; }
    QLineEdit* FileEdit() const { return m_file; }

    void Send();
    void ChooseFile();

private:
    CommandSender& m_sender;
    Prompts& m_prompts;
    std::uint32_t m_forumId;
    std::uint16_t m_area;
    QPlainTextEdit* m_comment = nullptr;
    QLineEdit* m_file = nullptr;
};

} // namespace vnt

#pragma once

#include <QDialog>

#include "forms/run/ClientServices.h"

class QLineEdit;
class QPlainTextEdit;

namespace vnt {

// "Informazioni su un file" (dialog 167), read only: what action 5038 says
// of a file of the server's, asked by the download manager or a forum's
// file page.
class CFileInfoDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CFileInfoDialog(const FileInformation& information, QWidget* parent = nullptr);

    // Shows the dialog modally until "OK".
    static void Run(const FileInformation& information, QWidget* parent);

    QLineEdit* Field(int id) const;
    QPlainTextEdit* Description() const { return m_description; }

private:
    QPlainTextEdit* m_description = nullptr;
};

} // namespace vnt

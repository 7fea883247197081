/*
 * Builds a read-only form from a FileInformation, copying each value into a widget, and runs it
 * modally. FieldName ties a control number to its widget, both when the constructor names the
 * fields and when Field looks one up.
 */
#include "download/ui/CFileInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "widgets/ui/ShownServerText.h"

namespace vnt {
namespace {

// Number 113 becomes "control113". Creation and lookup must share this form, or Field finds
// nothing.
QString FieldName(int id) {
    return QStringLiteral("control%1").arg(id);
}

} // namespace

CFileInfoDialog::CFileInfoDialog(const FileInformation& information, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Informazioni su un file"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto addField = [this, form](const char* label, int id, const QString& value) {
        auto* field = new QLineEdit(value, this);
        field->setObjectName(FieldName(id));
        field->setReadOnly(true);
        form->addRow(QString::fromLatin1(label), field);
    };
    addField("Nome file:", 113, ToQString(information.fileName));
    addField("Dimensione:", 122, QString::number(information.size));
    addField("Tipo:", 124, ToQString(information.type));
    addField("Formato:", 125, ToQString(information.format));
    addField("Download:", 1003, QString::number(information.downloads));
    addField("Creazione:", 123, ToQString(information.created));
    layout->addLayout(form);
    m_description = new QPlainTextEdit(ShownServerText(information.description), this);
    m_description->setObjectName(FieldName(1047));
    m_description->setReadOnly(true);
    // The form is already in the layout, so this row still appears above the buttons added next.
    form->addRow(QStringLiteral("Descrizione:"), m_description);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(380, 320);
}

// Null for an unknown number, and also for 1047: the description is a QPlainTextEdit, which a
// search for QLineEdit passes over.
QLineEdit* CFileInfoDialog::Field(int id) const {
    return findChild<QLineEdit*>(FieldName(id));
}

// Blocks until the dialog closes and ignores the result, as there is nothing to confirm.
void CFileInfoDialog::Run(const FileInformation& information, QWidget* parent) {
    CFileInfoDialog dialog(information, parent);
    dialog.exec();
}

} // namespace vnt

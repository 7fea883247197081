/*
 * Builds a captioned path field with a browse button; a click runs Choose, which passes the typed
 * text to the file prompt and writes the picked path back into the field.
 */
#include "dialogs/ui/ProgramPathField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ProgramChoice.h"
#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"

namespace vnt {

ProgramPathField::ProgramPathField(Prompts& prompts, const QString& label, int editId, int buttonId,
                                   QWidget* parent)
    : QWidget(parent), m_prompts(prompts) {
    m_edit = Tagged(new QLineEdit(this), editId);
    m_edit->setMaxLength(ProgramPathLimit);
    m_button = Tagged(new QPushButton(QStringLiteral("Cerca..."), this), buttonId);
    // Push buttons inside a QDialog are auto-default, so without this Enter in the path field
    // could press this button instead of the dialog's own default.
    m_button->setAutoDefault(false);
    auto* caption = new QLabel(label, this);
    SetLabelFor(*caption, *m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    layout->addLayout(row);
    connect(m_button, &QPushButton::clicked, this, &ProgramPathField::Choose);
}

void ProgramPathField::Choose() {
    // An empty optional leaves the typed path as it was.
    if (std::optional<std::string> path =
            m_prompts.OpenFile(ProgramChoiceRequest(FromQString(m_edit->text()))))
        m_edit->setText(ToQString(*path));
}

} // namespace vnt

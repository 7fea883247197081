#include "dialogs/ui/ProgramPathField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/ProgramChoice.h"
#include "dialogs/ui/Tagged.h"
#include "platform/qt/QtText.h"

namespace vnt {

ProgramPathField::ProgramPathField(Prompts& prompts, int editId, int buttonId, QWidget* parent)
    : QWidget(parent), m_prompts(prompts) {
    m_edit = Tagged(new QLineEdit(this), editId);
    m_edit->setMaxLength(ProgramPathLimit);
    m_button = Tagged(new QPushButton(QStringLiteral("Cerca..."), this), buttonId);
    m_button->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ProgramPathField::Choose);
}

void ProgramPathField::Choose() {
    if (std::optional<std::string> path =
            m_prompts.OpenFile(ProgramChoiceRequest(FromQString(m_edit->text()))))
        m_edit->setText(ToQString(*path));
}

} // namespace vnt

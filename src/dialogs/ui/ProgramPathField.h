#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vnt {

class Prompts;

// A viewer program's path (at most 140 characters) under its label, with its
// "Cerca..." button, which picks an existing file starting from the path
// typed. The label is this widget's own child: only a label beside the field
// makes assistive technology hear the field as labelled by it.
class ProgramPathField : public QWidget {
    Q_OBJECT
public:
    ProgramPathField(Prompts& prompts, const QString& label, int editId, int buttonId, QWidget* parent);

    QLineEdit* Edit() const { return m_edit; }
    QPushButton* Button() const { return m_button; }

private:
    void Choose();

    Prompts& m_prompts;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace vnt

#pragma once

#include <QDialog>
#include <string>

namespace vnt {

class ProgramPathField;
class Prompts;

// "Preferenze browser" (template 229): the web browser's program.
class CBrowserPrefsDialog : public QDialog {
    Q_OBJECT
public:
    CBrowserPrefsDialog(const std::string& browser, Prompts& prompts, QWidget* parent = nullptr);

    std::string Browser() const;

private:
    ProgramPathField* m_browser = nullptr;
};

} // namespace vnt

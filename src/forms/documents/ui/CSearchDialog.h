#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace vnt {

// The search dialog of a form's search button (resource 122, "Ricerca"):
// one field "Stringa da ricercare:", OK and "Annulla". Run gives the text
// typed (possibly empty) when confirmed, nothing when cancelled.
class CSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSearchDialog(QWidget* parent = nullptr);

    std::string Text() const;
    QLineEdit* Field() const { return m_field; }

    static std::optional<std::string> Run(QWidget* parent);

private:
    QLineEdit* m_field = nullptr;
};

} // namespace vnt

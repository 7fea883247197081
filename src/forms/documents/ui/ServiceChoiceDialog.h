#pragma once

#include <QDialog>

#include <string>

#include "forms/documents/FavouritesChoice.h"

class QLineEdit;
class QPushButton;

namespace vnt {

class Prompts;

// "Scelta servizio": a service name (at most 40 characters) and its
// description (at most 80). OK refuses a ';' in either (and the section sign
// in the name) with a message and the focus on that field; otherwise it
// closes as confirmed. The search button is there but hidden and disabled:
// the client offers no search of services.
class ServiceChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    ServiceChoiceDialog(Prompts& prompts, QWidget* parent = nullptr);

    void SetChoice(const FavouritesChoice& choice);
    FavouritesChoice Choice() const;

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QPushButton* SearchButton() const { return m_search; }

    void accept() override;

private:
    Prompts& m_prompts;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QPushButton* m_search = nullptr;
};

} // namespace vnt

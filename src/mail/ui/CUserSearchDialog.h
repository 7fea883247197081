#pragma once

#include <QDialog>

#include <string>

#include "mail/UserSearch.h"

class QLineEdit;

namespace vnt {

class CPictureListBox;
class OwnerDrawnList;

// "Ricerca nominativi": a search text, "Cerca" (QUERYUSER), the subscribers
// found as "description TAB name", "Seleziona" and "Chiudi".
class CUserSearchDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CUserSearchDialog(CommandSender& sender, QWidget* parent = nullptr);

    const std::string& ChosenUser() const { return m_chosen; }
    void AddSearchResult(const std::string& description, const std::string& userName);
    void OnSearch();
    void OnSelect();

    QLineEdit* SearchField() const { return m_text; }
    CPictureListBox* List() const { return m_list; }

private:
    UserSearch m_search;
    QLineEdit* m_text = nullptr;
    CPictureListBox* m_list = nullptr;
    std::string m_chosen;
};

} // namespace vnt

#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace vnt {

// "Inserimento indirizzo": a name (60 characters) and an address (100,
// letters turned small as they are typed); "Cerca..." runs the user search
// and puts the chosen user name into the address.
class CAddressEntryDialog final : public QDialog {
    Q_OBJECT
public:
    using SearchUsers = std::function<std::optional<std::string>(QWidget* parent)>;

    CAddressEntryDialog(SearchUsers searchUsers, QWidget* parent = nullptr);

    void SetEntry(const std::string& name, const std::string& address);
    std::string Name() const;
    std::string Address() const;
    QLineEdit* NameField() const { return m_name; }
    QLineEdit* AddressField() const { return m_address; }
    void OnSearch();

private:
    SearchUsers m_searchUsers;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
};

} // namespace vnt

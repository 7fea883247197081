#pragma once

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

#include "mail/AddressBook.h"
#include "mail/ui/CAddressEntryDialog.h"

namespace vnt {

class CPictureListBox;
class Prompts;

// "Rubrica indirizzi di posta elettronica": the entries of RUBRICA.INI with
// "&Aggiungi...", "&Modifica...", "&Elimina", "&Seleziona" and "&Chiudi".
// Selecting (or a double click) ends it with the row's address.
class CAddressBookDialog final : public QDialog {
    Q_OBJECT
public:
    CAddressBookDialog(std::filesystem::path file, std::string serviceDomain, Prompts& prompts,
                       CAddressEntryDialog::SearchUsers searchUsers, QWidget* parent = nullptr);
    ~CAddressBookDialog() override;

    const std::string& SelectedAddress() const { return m_selected; }
    CPictureListBox* List() const { return m_list; }
    const AddressBook& Book() const { return m_book; }

    // The entry dialog is asked through these, so tests can answer it.
    using EditEntry = std::function<bool(CAddressEntryDialog& dialog)>;
    void SetEntryEditor(EditEntry editor) { m_editEntry = std::move(editor); }

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnSelect();

private:
    void Fill();
    void AddRow(const AddressBook::Entry& entry);

    AddressBook m_book;
    Prompts& m_prompts;
    CAddressEntryDialog::SearchUsers m_searchUsers;
    EditEntry m_editEntry;
    CPictureListBox* m_list = nullptr;
    std::string m_selected;
};

} // namespace vnt

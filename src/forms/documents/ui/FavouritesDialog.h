#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

#include "forms/documents/FavouritesChoice.h"
#include "forms/documents/FavouritesList.h"

class QPushButton;

namespace vnt {

class CPictureListBox;
class CommandSender;
class Prompts;

// "Servizi preferiti": the favourite services of "SERVIZI.INI", reloaded at
// each opening, with adding, editing and deleting (each written to the file
// at once) and "Vai a..." (the default button), which asks the server for
// the selected service and closes the dialog as confirmed.
class FavouritesDialog final : public QDialog {
    Q_OBJECT
public:
    // Asks for a service name and description starting from the given ones;
    // nothing when the user cancelled. The default runs ServiceChoiceDialog.
    using Chooser = std::function<std::optional<FavouritesChoice>(const FavouritesChoice& initial)>;

    FavouritesDialog(const std::filesystem::path& clientDirectory, CommandSender& sender, Prompts& prompts,
                     QWidget* parent = nullptr);

    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    void Add();
    void Edit();
    void Delete();
    void GoTo();

    CPictureListBox* List() const { return m_list; }
    const FavouritesList& Favourites() const { return m_favourites; }
    QPushButton* GoToButton() const { return m_goTo; }

private:
    std::optional<FavouritesChoice> Choose(const FavouritesChoice& initial);
    // The list box shows the favourites' lines again, with line selected.
    void Refill(int selected);
    void Tell(const char* text, unsigned titleId = 0);

    FavouritesList m_favourites;
    CommandSender& m_sender;
    Prompts& m_prompts;
    Chooser m_chooser;
    CPictureListBox* m_list = nullptr;
    QPushButton* m_goTo = nullptr;
};

} // namespace vnt

/*
 * Shows the favourites in a picture list and maps the buttons to operations on m_favourites, which
 * holds the entries and writes them to disk. The row selected in the list box is used directly as
 * the index into m_favourites, so both must keep the same order. After adding, editing or
 * deleting, Refill rebuilds the rows from the stored lines, and a failed write is reported through
 * Tell. Going to a service passes the request to the command sender and ends the dialog.
 */
#include "forms/documents/ui/FavouritesDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/documents/ui/ServiceChoiceDialog.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

FavouritesDialog::FavouritesDialog(const std::filesystem::path& clientDirectory, CommandSender& sender,
                                   Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_favourites(clientDirectory), m_sender(sender), m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Servizi preferiti"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("favouritesList"));
    m_list->setAccessibleName(windowTitle());
    m_list->setMinimumSize(320, 200);
    layout->addWidget(m_list, 1);

    auto* column = new QVBoxLayout;
    // Auto-default is turned off because QDialog would otherwise make the focused button the
    // default one, and Return would then press it instead of the button set as default below.
    const auto addButton = [&](const char* text, const char* name, void (FavouritesDialog::*action)()) {
        auto* button = new QPushButton(ToQString(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        column->addWidget(button);
        return button;
    };
    addButton("&Aggiungi...", "addButton", &FavouritesDialog::Add);
    addButton("&Modifica...", "editButton", &FavouritesDialog::Edit);
    addButton("Elimina", "deleteButton", &FavouritesDialog::Delete);
    m_goTo = addButton("&Vai a...", "goToButton", &FavouritesDialog::GoTo);
    m_goTo->setDefault(true);
    column->addStretch();
    addButton("&Chiudi", "closeButton", &FavouritesDialog::reject);
    layout->addLayout(column);

    connect(m_list, &CPictureListBox::DoubleClicked, this, &FavouritesDialog::GoTo);

    // Loading has to come before Refill, which only copies what m_favourites already holds.
    m_favourites.Load();
    // The first favourite is ready for Return or "Vai a..." at once.
    Refill(0);
    m_list->setFocus();
}

std::optional<FavouritesChoice> FavouritesDialog::Choose(const FavouritesChoice& initial) {
    // A chooser that has been set replaces the dialog altogether, so Add and Edit then run without
    // opening ServiceChoiceDialog.
    if (m_chooser)
        return m_chooser(initial);
    ServiceChoiceDialog dialog(m_prompts, this);
    dialog.SetChoice(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

// Rows are added in the order of Lines() because Edit, Delete and GoTo hand the row number back to
// m_favourites unchanged.
void FavouritesDialog::Refill(int selected) {
    m_list->ResetContent();
    const PictureList& lines = m_favourites.Lines();
    for (int i = 0; i < lines.GetCount(); ++i) {
        const OListEntry* entry = lines.GetEntry(i);
        m_list->AddEntry(lines.GetText(i), entry->kind, entry->label, entry->number);
    }
    m_list->SetCurSel(selected);
}

// With titleId 0 the request keeps its default title and icon; any other id sets the title from
// the resources together with the stop icon.
void FavouritesDialog::Tell(const char* text, unsigned titleId) {
    MessageBoxRequest box;
    if (titleId != 0) {
        box.title = LoadString(titleId);
        box.icon = PromptIcon::Stop;
    }
    box.text = text;
    m_prompts.ShowMessage(box);
}

// The limit is tested first, so a full list is reported before the user has typed anything.
void FavouritesDialog::Add() {
    if (!m_favourites.CanAdd()) {
        Tell(FavouritesList::LimitText);
        return;
    }
    const std::optional<FavouritesChoice> choice = Choose({});
    // A confirmed but empty name ends the operation silently, just like a cancel.
    if (!choice || choice->name.empty())
        return;
    bool stored = false;
    // The line and the stored flag are separate results: a line of 0 or more with stored still
    // false is reported as a file error, whereas a negative line brings no message.
    const int line = m_favourites.Add(choice->name, choice->description, &stored);
    Refill(line);
    if (line >= 0 && !stored)
        Tell(LoadString(ids::CannotSaveFile).c_str(), ids::TitleClientError);
}

void FavouritesDialog::Edit() {
    const int line = m_list->GetCurSel();
    if (line < 0)
        return;
    const std::optional<FavouritesChoice> choice =
        Choose({m_favourites.NameAt(line), m_favourites.DescriptionAt(line)});
    if (!choice)
        return;
    const bool stored = m_favourites.Edit(line, choice->name, choice->description);
    Refill(line);
    // A false result for an empty name is not a file error, so no message is shown for it.
    if (!stored && !choice->name.empty())
        Tell(LoadString(ids::CannotSaveFile).c_str(), ids::TitleClientError);
}

void FavouritesDialog::Delete() {
    const int line = m_list->GetCurSel();
    if (line < 0)
        return;
    const bool removed = m_favourites.Remove(line);
    // No row number is passed on here, since after a removal the old index would name the next
    // favourite or lie past the end. The refill also runs when Remove failed, so the box shows
    // what m_favourites holds now.
    Refill(-1);
    if (!removed)
        Tell(LoadString(ids::CannotSaveFile).c_str(), ids::TitleClientError);
}

void FavouritesDialog::GoTo() {
    const int line = m_list->GetCurSel();
    if (line < 0)
        return;
    // The dialog closes whatever comes of the request; this is also the path of a double click on
    // a row.
    m_favourites.GoTo(line, m_sender);
    accept();
}

} // namespace vnt

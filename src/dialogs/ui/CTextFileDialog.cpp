/*
 * Shows one text file in a read-only box and closes as accepted or rejected by its two buttons.
 * The file is read once, in the constructor, and its name decides the title.
 */
#include "dialogs/ui/CTextFileDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/Tagged.h"
#include "platform/FileBytes.h"
#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// Ignores case, so "WELCOME.TXT" also gets the welcome title; other names get the licence title.
bool IsWelcome(const std::string& name) {
    return QString::fromStdString(name).compare(QStringLiteral("welcome.txt"), Qt::CaseInsensitive) == 0;
}

} // namespace

CTextFileDialog::CTextFileDialog(const std::filesystem::path& clientDirectory, const std::string& fileName,
                                 QWidget* parent)
    : QDialog(parent) {
    TagDialog(*this, 224);
    setWindowTitle(IsWelcome(fileName) ? QStringLiteral("Welcome") : QStringLiteral("Licenza d'uso"));
    auto* text = Tagged(new QPlainTextEdit(this), 1001);
    text->setReadOnly(true);
    text->setAccessibleName(windowTitle()); // the text is all the dialog shows
    // Keeps the lines of the file as they are; a long one is reached with the horizontal scroll
    // bar.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (std::optional<std::string> bytes = ReadFileBytes(clientDirectory / fileName))
        text->setPlainText(ToQString(*bytes).remove(QLatin1Char('\r')));
    // Tells the caller nothing but the dialog's result; the text itself is not handed back.
    auto* accept = Tagged(new QPushButton(QStringLiteral("&Accetta"), this), 1);
    accept->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Annulla"), this), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    // Must come before the centring, which uses this size: half of 560 by 420 is (279, 209) in
    // whole pixels, so an owner centred at (500, 400) puts the dialog at (221, 191). The owner
    // should be a top-level window, whose geometry is in screen coordinates.
    resize(560, 420);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Centred on the owner.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

} // namespace vnt

/*
 * Edits the general preferences through widgets that the constructor fills and Values reads back
 * into a new GeneralPreferences. The message font has no field of its own: its stored text lives
 * in m_messageFont, which ChooseFont parses for the font prompt and rewrites from the answer.
 * Nothing is saved here; the caller takes Values.
 */
#include "dialogs/ui/CGeneralPrefsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/MessageFontText.h"
#include "dialogs/ProgramChoice.h"
#include "dialogs/ui/ProgramPathField.h"
#include "dialogs/ui/Tagged.h"
#include "mail/MessageFontSetting.h"
#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/OkCancelButtons.h"

namespace vnt {

namespace {

constexpr const char* AlreadyCertifiedHint =
    "Se sei gi\xE0 abbonato a Varneta e hai installato il programma da capo, segna questa casella: "
    "ti collegherai con il tuo nome di utente e la tua password, senza una nuova registrazione.";

// The text goes through ToQString because a label such as gi\xE0 holds a byte outside ASCII.
QCheckBox* Box(const char* text, int id, bool on, QWidget* parent) {
    auto* box = Tagged(new QCheckBox(ToQString(text), parent), id);
    box->setChecked(on);
    return box;
}

} // namespace

CGeneralPrefsDialog::CGeneralPrefsDialog(const GeneralPreferences& values, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_messageFont(values.messageFont) {
    TagDialog(*this, 119);
    setWindowTitle(QStringLiteral("Preferenze generali"));
    m_sound = Box("Suono", 1076, values.sound, this);
    m_downloadRestart = Box("Ripartenza automatica", 1020, values.downloadRestart, this);
    // Hidden but still created and filled, so Values returns the setting that came in instead of
    // losing it.
    m_downloadRestart->hide();
    m_savePassword = Box("Salva password", 1019, values.savePassword, this);
    m_browser = new ProgramPathField(prompts, QStringLiteral("Browser World Wide Web:"), 1081, 3, this);
    m_browser->Edit()->setText(ToQString(values.htmlViewer));
    m_acrobat = new ProgramPathField(prompts, QStringLiteral("Visualizzatore file Acrobat:"), 1082, 4, this);
    m_acrobat->Edit()->setText(ToQString(values.pdfViewer));
    auto* font = Tagged(new QPushButton(QStringLiteral("Font messaggi..."), this), 1054);
    // A push button in a QDialog is auto-default unless told otherwise, so Enter could open the
    // font prompt instead of confirming.
    font->setAutoDefault(false);
    // Made after the paths and the font button: Tab follows the order drawn.
    m_alreadyCertified = Box("Utente gi\xE0 certificato", 1103, values.alreadyCertified, this);
    auto* hint = new QLabel(ToQString(AlreadyCertifiedHint), this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sound);
    layout->addWidget(m_downloadRestart);
    layout->addWidget(m_savePassword);
    layout->addWidget(m_browser);
    layout->addWidget(m_acrobat);
    layout->addWidget(font, 0, Qt::AlignLeft);
    layout->addWidget(m_alreadyCertified);
    layout->addWidget(hint);
    layout->addWidget(MakeOkCancelButtons(*this));
    resize(460, sizeHint().height());

    connect(font, &QPushButton::clicked, this, &CGeneralPrefsDialog::ChooseFont);
}

GeneralPreferences CGeneralPrefsDialog::Values() const {
    GeneralPreferences values;
    values.sound = m_sound->isChecked();
    values.downloadRestart = m_downloadRestart->isChecked();
    values.savePassword = m_savePassword->isChecked();
    // If no font was chosen, this is the text that came in, neither parsed nor rewritten.
    values.messageFont = m_messageFont;
    values.alreadyCertified = m_alreadyCertified->isChecked();
    values.htmlViewer = FromQString(m_browser->Edit()->text());
    values.pdfViewer = FromQString(m_acrobat->Edit()->text());
    return values;
}

void CGeneralPrefsDialog::ChooseFont() {
    const MessageFontFields initial = ParseMessageFont(m_messageFont);
    FontChoice start;
    start.faceName = initial.face;
    start.pointSize = initial.points;
    // Size and weight are both passed in two forms: 11 points become 110 tenths as well, and a
    // weight of 600 or more also sets bold.
    start.sizeTenths = initial.points * 10;
    start.weight = initial.weight;
    start.bold = initial.weight >= 600;
    start.italic = initial.italic;
    const std::optional<FontChoice> chosen = m_prompts.ChooseFont(start);
    // Without a choice the old font text stays.
    if (!chosen)
        return;
    // Tenths win when given; otherwise 12 points become 120, which MessageFontText writes as 12.
    const int tenths = chosen->sizeTenths > 0 ? chosen->sizeTenths : chosen->pointSize * 10;
    // Likewise a weight above 0 wins; without one the bold flag decides between 700 and 400.
    const int weight = chosen->weight > 0 ? chosen->weight : (chosen->bold ? 700 : 400);
    m_messageFont = MessageFontText(chosen->faceName, tenths, weight, chosen->italic);
}

} // namespace vnt

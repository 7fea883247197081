/*
 * MultiLineEdit corrects the user's typing after the fact: each textChanged leads to
 * OnTextChanged, which applies case and limit and writes the text back if it differs. Server text
 * takes the path through SetServerText, where m_setting switches that correction off.
 * MultiLineEditWindow sits on top and converts line breaks in both directions.
 */
#include "forms/model/ui/MultiLineEditWindow.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

#include "forms/model/ui/TextCase.h"
#include "forms/model/OFormControl.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

Qt::Alignment AlignmentOf(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The system counts a line break as two characters; the limit is kept in
// the editor's own count, which is close enough for typing.
int Limit(int limit) {
    // A length of zero or less means no limit was given.
    return limit > 0 ? limit : 32767;
}

} // namespace

MultiLineEdit::MultiLineEdit(const OFormControl& control, QWidget* parent)
    : QTextEdit(parent), m_limit(Limit(control.MaxLength())), m_case(control.TextCase()) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setReadOnly(control.ReadOnly());
    setVerticalScrollBarPolicy(control.VScroll() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(control.HScroll() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Either flag turns wrapping off; with AutoScroll alone, long lines run past the edge and no
    // horizontal bar is shown.
    const bool wraps = !control.HScroll() && !control.AutoScroll();
    setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(AlignmentOf(control.TextAlignment()));
    document()->setDefaultTextOption(option);
    if (!control.Border())
        setFrameShape(QFrame::NoFrame);
    connect(this, &QTextEdit::textChanged, this, &MultiLineEdit::OnTextChanged);
}

void MultiLineEdit::SetServerText(const QString& text) {
    // setPlainText emits textChanged before it returns, so the flag must be up first or the
    // server's text would be recased and cut.
    m_setting = true;
    setPlainText(text);
    // The limit grows to fit: with a limit of 10 and a server text of 25 characters, 25 stay
    // allowed. Otherwise the user's next key would cut the text to 10.
    m_limit = std::max(m_limit, static_cast<int>(text.size()));
    m_setting = false;
}

void MultiLineEdit::OnTextChanged() {
    if (m_setting)
        return;
    const QString text = toPlainText();
    QString wanted = ApplyTextCase(text, m_case);
    if (wanted.size() > m_limit)
        wanted.truncate(m_limit);
    // Writing back resets the cursor and the undo history, so text that already fits is left
    // alone.
    if (wanted == text)
        return;
    // Read before setPlainText moves the cursor to the start. An eleventh character typed at the
    // end under a limit of 10 gives position 11, capped here to 10.
    const int position = std::min(textCursor().position(), static_cast<int>(wanted.size()));
    m_setting = true;
    setPlainText(wanted);
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
    m_setting = false;
}

MultiLineEditWindow::MultiLineEditWindow(MultiLineEdit* edit, const OFormControl& control, ItemCache& items)
    : TextFieldWindow(edit, control, items) {}

void MultiLineEditWindow::SetText(const std::string& text) {
    if (auto* edit = As<MultiLineEdit>()) {
        // Server texts break lines with CR LF; the editor wants one break.
        QString shown = ToQString(text);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit->SetServerText(shown);
    }
}

std::string MultiLineEditWindow::GetText() const {
    const auto* edit = As<MultiLineEdit>();
    if (!edit)
        return {};
    QString text = edit->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(text);
}

} // namespace vnt

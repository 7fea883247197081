/*
 * Holds the pane to its limit by cutting the tail after each change, so typed and pasted text are
 * treated alike.
 */
#include "mail/ui/CWordWrapEditView.h"

#include <QTextCursor>

namespace vnt {

CWordWrapEditView::CWordWrapEditView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("textPane"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = toPlainText();
        if (text.size() <= MaximumCharacters)
            return;
        // Removing the tail emits textChanged again; that pass finds the length at the limit and
        // returns.
        QTextCursor cursor(document());
        cursor.setPosition(MaximumCharacters);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

} // namespace vnt

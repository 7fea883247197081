#pragma once

#include <QStyleOptionViewItem>

class QPainter;

namespace vnt {

// How an owner-drawn list line shows its state, the same in every such list:
// only the text box is highlighted when selected, and the focus frame goes
// round the text box, not the whole line.
namespace row_highlight {

// Fills textBox when the line is selected and sets the pen and font for its
// text.
void Begin(QPainter& painter, const QStyleOptionViewItem& option, const QRect& textBox);
// Draws the focus frame round textBox when the line has focus.
void End(QPainter& painter, const QStyleOptionViewItem& option, const QRect& textBox);

} // namespace row_highlight
} // namespace vnt

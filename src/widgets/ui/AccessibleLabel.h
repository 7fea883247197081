#pragma once

class QLabel;
class QString;
class QWidget;

namespace vnt {

// Makes label the label of field both ways: the label's buddy (its mnemonic
// moves the focus there and the desktop hears LABEL_FOR / LABELLED_BY) and
// the field's accessible name, which lists and combo boxes do not take from
// a buddy on their own: the label's text without mnemonic marks or the
// closing colon.
void SetLabelFor(QLabel& label, QWidget& field);

// A new label beside field (same parent) that is its label, as above.
QLabel* NewLabelFor(const QString& text, QWidget& field);

// The field's name again after the label's text changed.
void RenameBuddy(const QLabel& label);

// The name a label gives: its text without mnemonic marks or closing colon.
QString LabelName(const QLabel& label);

// A caption as read out: "&&" is a literal ampersand, any other '&' marks
// the mnemonic and goes.
QString WithoutMnemonics(const QString& text);

} // namespace vnt

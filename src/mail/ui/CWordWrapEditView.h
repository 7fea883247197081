#pragma once

#include <QPlainTextEdit>

namespace vnt {

// The message text pane: lines wrap at the pane's width (no horizontal
// scrolling) and the text is held to 30000 characters.
class CWordWrapEditView final : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaximumCharacters = 30000;

    explicit CWordWrapEditView(QWidget* parent = nullptr);
};

} // namespace vnt

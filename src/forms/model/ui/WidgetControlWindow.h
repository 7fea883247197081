#pragma once

#include <QPointer>
#include <QWidget>

#include "forms/model/ControlWindow.h"

namespace vnt {

// The window of a control over one Qt widget: showing, enabling, focus and
// fonts for every kind; the kind-specific operations do nothing here and are
// overridden by the kinds that have them. The widget belongs to the room's
// view; it goes when the control does, and a widget that went first (the view
// closing) turns every operation into nothing.
class WidgetControlWindow : public ControlWindow {
public:
    explicit WidgetControlWindow(QWidget* widget);
    ~WidgetControlWindow() override;
    WidgetControlWindow(const WidgetControlWindow&) = delete;
    WidgetControlWindow& operator=(const WidgetControlWindow&) = delete;

    QWidget* Widget() const { return m_widget.data(); }

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetFont(const std::string& faceName, int height) override;
    void Show(bool visible) override;
    void Enable(bool enabled) override;
    void SetFocus() override;
    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;
    void Clear() override;
    void SetCheck(int state) override;
    int GetCheck() const override;
    void ShowItem(std::uint32_t itemNumber) override;

protected:
    template <typename W> W* As() const { return static_cast<W*>(m_widget.data()); }

private:
    QPointer<QWidget> m_widget;
};

} // namespace vnt

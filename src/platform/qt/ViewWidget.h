#pragma once

#include <QWidget>

#include <cstdint>

#include "platform/DocumentView.h"

namespace vnt {

class MdiChildFrame;

// The base of every view widget: a DocumentView inside an MdiChildFrame.
// Window messages posted to the frame's handle reach OnWindowMessage; the
// document's title becomes the frame's caption.
class ViewWidget : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent = nullptr);
    ~ViewWidget() override;

    MdiChildFrame* Frame() const { return m_frame; }

    // Repaints by default; views with lists override it.
    void OnUpdate(std::intptr_t hint, CObject* object) override;
    void ActivateFrame(ShowCommand show) override;
    void OnTitleChanged(const std::string& title) override;
    void DestroyFrame() override;

    // Messages for the frame's window; 0 when not handled.
    virtual std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    // Builds the view's widgets now if it waits to build them until it is
    // first seen (a window opened minimised shows only its caption). Called
    // before the view or its frame becomes visible other than minimised, and
    // by accessors of the widgets: building them is no change to the view.
    void EnsureContents() const;
    void setVisible(bool visible) override;

protected:
    // Views that wait build their widgets here, once.
    virtual void BuildContents() {}
    bool ContentsBuilt() const { return m_contentsBuilt; }

private:
    friend class MdiChildFrame;
    MdiChildFrame* m_frame = nullptr;
    mutable bool m_contentsBuilt = false;
};

} // namespace vnt

#pragma once

#include <QFont>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "platform/qt/ViewWidget.h"
#include "widgets/CTabStrip.h"

namespace vnt {

// Update hints sent to every view of the document when the page in front changes.
inline constexpr std::intptr_t TabPageShownHint = 2560;
inline constexpr std::intptr_t TabPageHiddenHint = 2561;

// The object of those hints: the page shown or hidden.
struct TabPageObject final : CObject {
    explicit TabPageObject(ViewWidget* shown) : page(shown) {}
    ViewWidget* page;
};

// A page of a tabbed view: a view of the same document that shows when its
// tab is chosen, not when the document's frames are shown.
class CTabPage : public ViewWidget {
    Q_OBJECT
public:
    using ViewWidget::ViewWidget;
    void ActivateFrame(ShowCommand) override {}
    void OnTitleChanged(const std::string&) override {}
};

// A view with a self-drawn row of tabs along its top and one page (itself a
// view of the same document) in front below them. A click on a tab or Alt
// with a caption's underlined letter, pressed inside a page, brings that page
// to the front. Tabs are added between creation and the first activation.
class CTabView : public ViewWidget {
    Q_OBJECT
public:
    explicit CTabView(QWidget* parent = nullptr);
    ~CTabView() override;

    // Takes the page (a view of this view's document) as a child in the page
    // rectangle and gives it a tab; none, and the page deleted, without a caption.
    virtual ViewWidget* AddTab(ViewWidget* page, std::string caption, bool showNow, bool bordered, int width);
    // Out of range: ignored. The tab already in front sends no hints.
    virtual void SelectTab(int index);
    virtual void CreateFonts();
    virtual void DeleteFonts();

    // Alt with letter pressed in the page in front; true when a tab took it.
    bool OnKeyMenu(char letter);

    const CTabStrip& Strip() const { return m_strip; }
    int TabCount() const { return m_strip.Count(); }
    ViewWidget* Page(int index) const;
    ViewWidget* FrontPage() const { return m_front; }

    void OnInitialUpdate() override;

protected:
    // Whether the page passes Alt letters to the tabs; all do unless a kind says otherwise.
    virtual bool PageOffersTabKeys(const ViewWidget& page) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchKeys(QObject* object);
    void FocusFrontPage();
    // The tabs are drawn, not widgets: the view itself tells a screen reader
    // which page is in front and which there are.
    void NameAfterFrontTab();

    CTabStrip m_strip;
    std::vector<ViewWidget*> m_pages;
    ViewWidget* m_front = nullptr;
    QFont m_normalFont;
    QFont m_boldFont;
    bool m_fontsMade = false;
};

} // namespace vnt

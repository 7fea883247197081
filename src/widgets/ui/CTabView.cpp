/*
 * Shows one of several pages under a row of tabs. m_strip holds the captions, tab geometry and
 * current index, m_pages holds the pages in the same order, and m_front is the page on show.
 * Clicks, Alt keys and the first show all lead to SelectTab, which informs the document, swaps the
 * pages and moves the focus into the new one. Alt keys arrive through an event filter on the pages
 * and their child widgets, since the focus normally lies there.
 */
#include "widgets/ui/CTabView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Document.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"

namespace vnt {

namespace {

// TabRect's right and bottom lie just outside the rectangle, while QRect's corner is its last
// pixel. Left 4 and right 84 become columns 4 to 83, a width of 80.
QRect ToQRect(const TabRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The letter of an Alt key press, or 0 for keys that cannot be mnemonics.
char LetterOf(const QKeyEvent& key) {
    // The modifiers must be Alt alone; Alt with Shift or Ctrl gives 0.
    if (key.modifiers() != Qt::AltModifier)
        return 0;
    const int code = key.key();
    // Qt's codes for these keys equal their ASCII values, so the cast yields a capital letter or a
    // digit.
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return static_cast<char>(code);
    return 0;
}

} // namespace

CTabView::CTabView(QWidget* parent) : ViewWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

CTabView::~CTabView() {
    DeleteFonts();
}

// Takes over the page in every case: with an empty caption it is deleted at once and null comes
// back, so the caller must not use its own pointer afterwards. Strip and page list grow together,
// which keeps a tab's index valid for both. showNow makes the page visible and the front one but
// selects no tab; that is left to SelectTab.
ViewWidget* CTabView::AddTab(ViewWidget* page, std::string caption, bool showNow, bool bordered, int width) {
    if (caption.empty()) {
        delete page;
        return nullptr;
    }
    page->setParent(this);
    const TabRect rect = CTabStrip::PageRectangle(this->width(), height());
    page->setGeometry(ToQRect(rect));
    if (CDocument* document = GetDocument())
        document->AddView(*page);
    page->setObjectName(QStringLiteral("TabPage%1").arg(m_strip.Count()));
    page->setVisible(showNow);
    if (showNow)
        m_front = page;
    // Every page of the client is borderless; a border is not drawn.
    (void)bordered;
    m_strip.Add(std::move(caption), width);
    m_pages.push_back(page);
    WatchKeys(page);
    return page;
}

ViewWidget* CTabView::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

void CTabView::SelectTab(int index) {
    ViewWidget* wanted = Page(index);
    if (!wanted)
        return;
    // The second test matters for a page added with showNow: it is already in front although its
    // tab may not be current, and the strip and accessible name still have to follow. Choosing the
    // current tab again only moves the focus.
    if (wanted != m_front || m_strip.Current() != index) {
        CDocument* document = GetDocument();
        if (m_front) {
            // Each hint goes out before the matching hide or show, and m_front still names the old
            // page during both. The hint objects live on the stack, so a view must not keep the
            // pointer it receives.
            TabPageObject hidden(m_front);
            if (document)
                document->UpdateAllViews(this, TabPageHiddenHint, &hidden);
            m_front->hide();
        }
        TabPageObject shown(wanted);
        if (document)
            document->UpdateAllViews(this, TabPageShownHint, &shown);
        wanted->show();
        m_front = wanted;
        m_strip.Select(index);
        NameAfterFrontTab();
        update();
    }
    FocusFrontPage();
}

// Gives the view the front tab's caption as accessible name and lists all captions in the
// description. With "&Dati" in front of "&Note", the name is "Dati" and the description "Schede:
// Dati, Note".
void CTabView::NameAfterFrontTab() {
    const int current = m_strip.Current();
    if (current < 0)
        return;
    const auto caption = [this](int index) {
        return WithoutMnemonics(ToQString(m_strip.Tab(index).caption));
    };
    QStringList all;
    for (int i = 0; i < m_strip.Count(); ++i)
        all << caption(i);
    setAccessibleName(caption(current));
    setAccessibleDescription(QStringLiteral("Schede: ") + all.join(QStringLiteral(", ")));
}

void CTabView::FocusFrontPage() {
    if (m_front)
        m_front->setFocus(Qt::OtherFocusReason);
}

// True means the key was used: the front page lets tab keys through and a caption has this
// mnemonic.
bool CTabView::OnKeyMenu(char letter) {
    if (!m_front || !PageOffersTabKeys(*m_front))
        return false;
    const std::optional<int> tab = m_strip.FindMnemonic(letter);
    if (!tab)
        return false;
    SelectTab(*tab);
    return true;
}

bool CTabView::PageOffersTabKeys(const ViewWidget&) const {
    return true;
}

void CTabView::CreateFonts() {
    DeleteFonts();
    m_normalFont = QFont(QStringLiteral("Arial"));
    m_normalFont.setPointSize(8);
    m_normalFont.setWeight(QFont::Normal);
    // Copying the normal font first leaves weight as the only difference between the two.
    m_boldFont = m_normalFont;
    m_boldFont.setWeight(QFont::Bold);
    m_fontsMade = true;
}

void CTabView::DeleteFonts() {
    m_fontsMade = false;
}

void CTabView::OnInitialUpdate() {
    CreateFonts();
    // Clears the selection and hides even pages added with showNow, so that the next showEvent
    // finds no current tab and opens the first one through SelectTab, hints included.
    m_strip.ClearCurrent();
    m_front = nullptr;
    for (ViewWidget* page : m_pages)
        page->hide();
}

void CTabView::showEvent(QShowEvent* event) {
    ViewWidget::showEvent(event);
    // Only a strip without a current tab gets tab 0; showing the view again later keeps the user's
    // choice.
    if (m_strip.Count() > 0 && m_strip.Current() == -1)
        SelectTab(0);
}

void CTabView::resizeEvent(QResizeEvent* event) {
    ViewWidget::resizeEvent(event);
    const QRect rect = ToQRect(CTabStrip::PageRectangle(width(), height()));
    // Hidden pages are resized too, so SelectTab can show them without laying them out. Their
    // position stays as AddTab set it.
    for (ViewWidget* page : m_pages)
        page->resize(rect.size());
}

void CTabView::mousePressEvent(QMouseEvent* event) {
    ViewWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (const std::optional<int> tab = m_strip.HitTest(at.x(), at.y()))
        SelectTab(*tab);
    else
        FocusFrontPage();
}

void CTabView::focusInEvent(QFocusEvent* event) {
    ViewWidget::focusInEvent(event);
    FocusFrontPage();
}

// Key events go to the focused widget, not to this view, so the filter is installed on the page
// and all widgets below it. Installing it twice on one object does not make it run twice.
void CTabView::WatchKeys(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            WatchKeys(child);
}

bool CTabView::eventFilter(QObject* watched, QEvent* event) {
    // Widgets created after AddTab are picked up here with everything below them. A child may
    // still be under construction when this event arrives, so it is handled only as a QObject.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            WatchKeys(child);
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const char letter = LetterOf(*key);
        if (letter != 0 && m_front && PageOffersTabKeys(*m_front) && m_strip.FindMnemonic(letter)) {
            // Accepting the override makes Qt deliver the key as an ordinary press instead of
            // triggering a shortcut with the same letter. The override itself travels on (false);
            // the press that follows selects the tab and is swallowed (true).
            if (event->type() == QEvent::ShortcutOverride)
                key->accept();
            else
                OnKeyMenu(letter);
            return event->type() == QEvent::KeyPress;
        }
    }
    return ViewWidget::eventFilter(watched, event);
}

void CTabView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    if (m_strip.Count() == 0)
        return;

    // Width 0 is a cosmetic pen, one pixel wide under any transformation.
    const QPen frame(colours.color(QPalette::Shadow), 0);
    const QPen shadow(colours.color(QPalette::Dark), 0);
    const QPen highlight(colours.color(QPalette::Light), 0);
    constexpr int cut = 4;

    // The page frame, raised: light on top and left, dark below and right.
    const int left = CTabStrip::Margin;
    const int top = CTabStrip::Margin + CTabStrip::TabHeight;
    const int right = width() - CTabStrip::Margin - 1;
    const int bottom = height() - CTabStrip::Margin - 1;
    painter.setPen(highlight);
    painter.drawLine(left, top, right - 1, top);
    painter.drawLine(left, top, left, bottom - 1);
    painter.setPen(shadow);
    painter.drawLine(left + 1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, top + 1, right - 1, bottom - 1);
    painter.setPen(frame);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);

    for (int i = 0; i < m_strip.Count(); ++i) {
        const TabRect tab = m_strip.TabRectangle(i);
        const bool front = i == m_strip.Current();
        // Tabs behind the front one sit two pixels lower.
        const int tabTop = tab.top + (front ? 0 : 2);
        const int tabLeft = tab.left;
        const int tabRight = tab.right - 1;
        painter.setPen(highlight);
        painter.drawLine(tabLeft, top, tabLeft, tabTop + cut);
        // The upper corners are cut diagonally. With tabLeft 10, tabTop 4 and a cut of 4, this
        // line runs from (10, 8) to (14, 4).
        painter.drawLine(tabLeft, tabTop + cut, tabLeft + cut, tabTop);
        painter.drawLine(tabLeft + cut, tabTop, tabRight - cut, tabTop);
        painter.setPen(frame);
        painter.drawLine(tabRight - cut, tabTop, tabRight, tabTop + cut);
        painter.drawLine(tabRight, tabTop + cut, tabRight, top - 1);
        painter.setPen(shadow);
        painter.drawLine(tabRight - 1, tabTop + cut, tabRight - 1, top - 1);
        if (front) {
            // Joined to the page: no frame line under the front tab.
            painter.setPen(colours.color(QPalette::Button));
            // Covers the highlight line drawn earlier along the page's top, so the frame has to be
            // painted before the tabs. The ends stop short of the tab's own side lines.
            painter.drawLine(tabLeft + 1, top, tabRight - 2, top);
        }
        const CTabInfo& info = m_strip.Tab(i);
        painter.setFont(front ? m_boldFont : m_normalFont);
        painter.setPen(info.enabled ? colours.color(QPalette::ButtonText)
                                    : colours.color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(ToQRect(m_strip.CaptionRectangle(i)), Qt::AlignCenter | Qt::TextShowMnemonic,
                         ToQString(info.caption));
    }
}

} // namespace vnt

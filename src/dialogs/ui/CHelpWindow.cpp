/*
 * Puts a two-tab pane, contents and word search, beside a browser that shows help pages out of one
 * directory. Both lists hold items that carry a page's file name; activating one sends that name
 * to ShowPage, which loads the page and raises the window. The browser keeps the history that
 * drives the back and forward buttons. Closing only hides the window, since it is not set to
 * delete itself, so a later ShowPage brings it back with that history.
 */
#include "dialogs/ui/CHelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/HelpPages.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/PaneSwitching.h"

namespace vnt {

namespace {

// The title is what the list shows; the file name travels under Qt::UserRole, where the open
// handler of the constructor reads it back. The length is passed along because a string_view need
// not end in a zero.
QListWidgetItem* PageItem(const HelpPage& page) {
    auto* item = new QListWidgetItem(ToQString(page.title));
    item->setData(Qt::UserRole,
                  QString::fromLatin1(page.file.data(), static_cast<qsizetype>(page.file.size())));
    return item;
}

} // namespace

CHelpWindow::CHelpWindow(std::filesystem::path helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), m_directory(std::move(helpDirectory)) {
    setObjectName(QStringLiteral("helpWindow"));
    // Left open, it must not keep the program running once the main frame closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Aiuto di Varneta"));

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_contents->setAccessibleName(QStringLiteral("Indice"));
    for (const HelpPage& page : HelpContents())
        m_contents->addItem(PageItem(page));

    auto* searchPage = new QWidget(this);
    m_query = new QLineEdit(searchPage);
    m_query->setObjectName(QStringLiteral("helpQuery"));
    auto* queryLabel = new QLabel(QStringLiteral("&Parole da cercare:"), searchPage);
    queryLabel->setBuddy(m_query);
    auto* find = new QPushButton(QStringLiteral("&Cerca"), searchPage);
    find->setObjectName(QStringLiteral("helpFind"));
    m_results = new QListWidget(searchPage);
    m_results->setObjectName(QStringLiteral("helpResults"));
    m_results->setAccessibleName(QStringLiteral("Pagine trovate"));
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(find);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(queryLabel);
    searchLayout->addLayout(queryRow);
    searchLayout->addWidget(m_results, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_contents, QStringLiteral("Indice"));
    m_tabs->addTab(searchPage, QStringLiteral("Cerca"));
    m_tabs->setAccessibleName(QStringLiteral("Indice e ricerca"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    m_browser->setAccessibleName(QStringLiteral("Pagina di aiuto"));
    // Pages are set by bare file name, so this path is what lets ShowPage and the relative links
    // in a page find their files.
    m_browser->setSearchPaths({QString::fromStdString(m_directory.string())});
    m_browser->setOpenExternalLinks(false);
    auto* back = new QPushButton(QStringLiteral("&Indietro"), this);
    auto* forward = new QPushButton(QStringLiteral("&Avanti"), this);
    auto* home = new QPushButton(QStringLiteral("I&ndice"), this);
    // The history is empty at first. From then on the backwardAvailable and forwardAvailable
    // signals set the state of both buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(back);
    navigation->addWidget(forward);
    navigation->addWidget(home);
    navigation->addStretch();
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(navigation);
    rightLayout->addWidget(m_browser, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(right);
    // The page pane takes the extra width when the window grows; the tabs keep a stretch factor of
    // 0.
    splitter->setStretchFactor(1, 1);
    InstallPaneSwitching(*splitter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(820, 560);
    // Tab reads the panes as they are drawn: the tabs and their page, then
    // the navigation buttons above the help page.
    QWidget* const order[] = {m_tabs, m_contents, m_query, find, m_results, back, forward, home, m_browser};
    // Starts at 1 because a step links a widget to the one before it: the nine widgets make eight
    // links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // An item without a file name is ignored. The "Nessuna pagina trovata." line is one, as Search
    // adds it as plain text with no data.
    const auto open = [this](QListWidgetItem* item) {
        if (item && !item->data(Qt::UserRole).toString().isEmpty())
            ShowPage(FromQString(item->data(Qt::UserRole).toString()));
    };
    connect(m_contents, &QListWidget::itemActivated, this, open);
    connect(m_results, &QListWidget::itemActivated, this, open);
    connect(find, &QPushButton::clicked, this, &CHelpWindow::Search);
    // A plain window has no default button as a dialog does, so Enter in the query needs its own
    // connection.
    connect(m_query, &QLineEdit::returnPressed, this, &CHelpWindow::Search);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { ShowPage(HelpIndexPage); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
}

void CHelpWindow::ShowPage(std::string_view file) {
    m_browser->setSource(QUrl(QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()))));
    show();
    raise();
    activateWindow();
}

// Gives the last part of the address without an anchor: for "page.htm#part" it returns "page.htm".
QString CHelpWindow::CurrentPage() const {
    return m_browser->source().fileName();
}

void CHelpWindow::Search() {
    m_results->clear();
    // The directory is handed over anew at each search, and the hits become the same kind of item
    // as the contents, so one handler opens both.
    const std::vector<HelpPage> found = SearchHelp(m_directory, FromQString(m_query->text()));
    for (const HelpPage& page : found)
        m_results->addItem(PageItem(page));
    // A blank query that finds nothing leaves the list empty; the message is kept for a query that
    // had something in it.
    if (found.empty() && !m_query->text().trimmed().isEmpty())
        m_results->addItem(QStringLiteral("Nessuna pagina trovata."));
}

} // namespace vnt

#pragma once

#include <QWidget>
#include <filesystem>
#include <string_view>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace vnt {

// The help window over the pages installed with the client: "Indice" lists
// the contents, "Cerca" finds the pages holding every word typed, and the
// page shown follows its links with back and forward.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(std::filesystem::path helpDirectory, QWidget* parent = nullptr);

    // Shows the page (a file of the help folder) and brings the window up.
    void ShowPage(std::string_view file);
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    void Search();

    std::filesystem::path m_directory;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_query = nullptr;
    QListWidget* m_results = nullptr;
    QTextBrowser* m_browser = nullptr;
};

} // namespace vnt

// The yardstick of the start-up benchmark: what Qt alone costs for a main
// window of the client's shape (an MDI area, six menus, a toolbar and a
// status bar), built the way a plain Qt program would.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <array>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QMdiArea(&window));
    static constexpr std::array<const char*, 6> Menus{"&File",    "&Modifica", "&Visualizza",
                                                      "&Servizi", "F&inestra", "&?"};
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Strumenti"));
    for (const char* title : Menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i) {
            QAction* action = menu->addAction(QStringLiteral("Voce %1").arg(i + 1));
            if (i == 0)
                toolbar->addAction(action);
        }
    }
    window.statusBar()->showMessage(QStringLiteral("Pronto"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

#include "app/ui/ClientAppUi.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>

#include "app/ui/SharedIconStyle.h"
#include "platform/Resources.h"
#include "platform/qt/PngFile.h"
#include "platform/qt/Translations.h"

namespace vnt {

void PrepareApplication(QApplication& application) {
    QApplication::setStyle(new SharedIconStyle(QApplication::style()->name()));
    InstallItalianTranslations(application);
    // No display name: the platform would add it to every title, and each
    // title names the service already ("Varneta", "Connessione a Varneta").
    QApplication::setApplicationName(QStringLiteral("Varneta"));
    QApplication::setWindowIcon(QIcon(LoadPngFile(DataDirectory() / "varneta.png")));

    QPalette dialogs = QApplication::palette();
    dialogs.setColor(QPalette::Window, QColor(192, 192, 192));
    dialogs.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(dialogs, "QDialog");
}

} // namespace vnt

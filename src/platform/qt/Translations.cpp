#include "platform/qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vnt {

bool InstallItalianTranslations(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The translator lives as long as the application that owns it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vnt

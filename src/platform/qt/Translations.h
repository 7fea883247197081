#pragma once

class QCoreApplication;

namespace vnt {

// Puts Qt's own texts (standard buttons "Sì", "No", "Annulla", the file and
// font dialogs) into Italian and makes Italian the default locale. False when
// Qt's Italian catalogue is not installed; the locale is set either way.
bool InstallItalianTranslations(QCoreApplication& application);

} // namespace vnt

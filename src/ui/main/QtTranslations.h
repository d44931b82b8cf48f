#pragma once
// Qt's own texts (the standard buttons Yes, No, OK and Cancel, the file
// dialogs, the edit menus of text fields) in the interface language, from the
// catalogue Qt installs beside itself.
#include <QString>

namespace zircon {

// Loads Qt's catalogue for the language (ISO 639 code, "ru" for the base
// interface) and installs it in the application. Returns false, changing
// nothing, when the catalogue is not there; the texts then stay Qt's English.
bool installQtTranslations(const QString& languageCode = QStringLiteral("ru"));

}  // namespace zircon

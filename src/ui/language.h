// The window's language: French, the source of every text, or English from the translation
// built with the program. Installing a language sends every widget a LanguageChange event.
#pragma once

#include <QString>

namespace tolescope {

// Installs `language` ("fr" or "en") for the whole application; false when its translation
// cannot be found (the texts then stay French).
bool InstallLanguage(const QString& language);
// The language installed last ("fr" at start).
QString InstalledLanguage();

}  // namespace tolescope

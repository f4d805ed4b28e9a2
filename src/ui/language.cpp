#include "ui/language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tolescope {

namespace {

// The one translator of the application, parented to it; none while French is shown.
QTranslator* Translator() { return QCoreApplication::instance()->findChild<QTranslator*>(QStringLiteral("tolescope")); }

}  // namespace

bool InstallLanguage(const QString& language) {
    QCoreApplication* application = QCoreApplication::instance();
    if (QTranslator* old = Translator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (language != QStringLiteral("en")) {
        // Removing the translator sent the LanguageChange already.
        return true;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(QStringLiteral("tolescope"));
    if (!translator->load(QStringLiteral(":/i18n/tolescope_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString InstalledLanguage() { return Translator() != nullptr ? QStringLiteral("en") : QStringLiteral("fr"); }

}  // namespace tolescope

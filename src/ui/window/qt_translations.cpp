// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace wayloom {

bool InstallQtSpanish(QObject& application) {
    // Qt's dates, month names and file type names (the MIME database's comments) follow the default
    // locale, not the translator. Numbers the program reads and writes never go through QLocale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace wayloom

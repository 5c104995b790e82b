// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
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

void UseSpanishDates() {
    // LC_ALL would win over LC_TIME: what it named goes on as LANG, for every other category.
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) {
        qputenv("LANG", qgetenv("LC_ALL"));
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "es_ES.UTF-8");
}

namespace {

class SpanishIconProvider final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() && !info.isRoot() ? QStringLiteral("Carpeta") : QFileIconProvider::type(info);
    }
};

}  // namespace

void SpeakSpanish(QFileDialog& dialog) {
    static SpanishIconProvider provider;
    dialog.setIconProvider(&provider);
}

}  // namespace wayloom

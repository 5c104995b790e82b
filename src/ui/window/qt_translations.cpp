// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

namespace {

class SpanishIconProvider final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() && !info.isRoot() ? QStringLiteral("Carpeta") : QFileIconProvider::type(info);
    }
};

// The date column of the dialog's file list, written as the program's language writes it.
class SpanishDates final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != DateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return QLocale(QLocale::Spanish, QLocale::Spain).toString(files->lastModified(mapToSource(index)),
                                                                 QLocale::ShortFormat);
    }

private:
    static constexpr int DateColumn = 3;  // QFileSystemModel's "Date Modified"
};

}  // namespace

void SpeakSpanish(QFileDialog& dialog) {
    static SpanishIconProvider provider;
    dialog.setIconProvider(&provider);
    dialog.setProxyModel(new SpanishDates(&dialog));
}

}  // namespace wayloom

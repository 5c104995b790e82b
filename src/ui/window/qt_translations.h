// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own dialogs and messages (file, font and colour dialogs, standard buttons) in Spanish, the
// program's language, whatever the user's locale.
class QFileDialog;
class QObject;

namespace wayloom {

// Installs Qt's Spanish translations on the application; false when they are not installed
// (Debian's qt6-translations-l10n), and Qt then speaks English.
bool InstallQtSpanish(QObject& application);

// Called before the application is made: the file dialogs' dates follow the system locale, which Qt
// reads from the environment once; they are written in Spanish whatever the user's locale.
void UseSpanishDates();

// The file dialog's type of a folder in Spanish (Qt's Spanish translations lack it; the types of
// files come from the MIME database's own Spanish texts).
void SpeakSpanish(QFileDialog& dialog);

}  // namespace wayloom

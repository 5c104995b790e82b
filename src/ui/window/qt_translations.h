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

// The file dialog's dates (Qt writes them in the system's locale) and a folder's type (which Qt's
// Spanish translations lack) in Spanish; the types of files come from the MIME database's own
// Spanish texts.
void SpeakSpanish(QFileDialog& dialog);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own dialogs and messages (file, font and colour dialogs, standard buttons) in Spanish, the
// program's language, whatever the user's locale.
class QObject;

namespace wayloom {

// Installs Qt's Spanish translations on the application; false when they are not installed
// (Debian's qt6-translations-l10n), and Qt then speaks English.
bool InstallQtSpanish(QObject& application);

}  // namespace wayloom

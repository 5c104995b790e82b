// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6001 "Mismos Nombres de Archivos": the folder conversion's output file exists.
#include <QString>

#include "base/ui_port.h"

class QWidget;

namespace wayloom {

// "Cancelar" is the default button; closing the dialog counts as it.
SameFileAnswer AskSameFile(const QString& fileName, bool fade, QWidget* parent);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6000 "Duplicados de Nombre ITNs": what to do with an entry whose name the table holds.
#include <QString>

#include "base/ui_port.h"

class QWidget;

namespace wayloom {

// Closing the dialog counts as "Guardar Todo".
DuplicateAnswer AskDuplicateName(const QString& name, bool fade, QWidget* parent);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs 6004 "Buscar ITNs" and 6005 "Reemplazar ITNs": the text to look for (and its
// replacement) and the three choices of the search.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "search/find_replace.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class FindDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int FindTemplateId = 6004;
    static constexpr int ReplaceTemplateId = 6005;
    enum Control { FindText = 5150, ReplaceText = 5151, CaseSensitive = 5152, NameOnly = 5153, All = 5154 };

    // Shows `settings`; settings() gives them back with the dialog's choices.
    FindDialog(const FindSettings& settings, bool replace, bool fade, QWidget* parent);
    FindSettings settings() const;

private:
    FindSettings settings_;
    QLineEdit* find_;
    QLineEdit* replace_ = nullptr;
    QCheckBox* caseSensitive_;
    QCheckBox* nameOnly_;
    QCheckBox* all_;
    QPushButton* ok_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions about one name that a read or a conversion asks on its way (dialogs 6000 and 6001):
// a question icon, what was found, the name in bold, what to do, and a row of answer buttons.
#include <initializer_list>

#include "base/string_table.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class NameQuestionDialog final : public EffectsDialog {
    Q_OBJECT
public:
    struct Answer {
        TextId text;
        int id;  // the button's id, also its object name "Answer<id>"
    };
    // `closed` is the answer when the dialog is closed without a button; its button is the default.
    NameQuestionDialog(TextId title, TextId found, const QString& name, TextId question,
                       std::initializer_list<Answer> answers, int closed, bool fade, QWidget* parent);
    int answer() const { return answer_; }

private:
    int answer_;
};

// Shows the dialog and returns the button pressed (`closed` when it was closed).
int AskNameQuestion(TextId title, TextId found, const QString& name, TextId question,
                    std::initializer_list<NameQuestionDialog::Answer> answers, int closed, bool fade, QWidget* parent);

}  // namespace wayloom

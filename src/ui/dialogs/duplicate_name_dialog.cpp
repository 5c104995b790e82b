// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/duplicate_name_dialog.h"

#include "ui/dialogs/name_question_dialog.h"

namespace wayloom {

// Uses the shared name-question dialog for a duplicate name, offering four answers whose values
// are the DuplicateAnswer enumerators cast to int. KeepAll's value is passed as the fallback
// answer, and the int that comes back is cast to the enum.
DuplicateAnswer AskDuplicateName(const QString& name, bool fade, QWidget* parent) {
    using A = DuplicateAnswer;
    return static_cast<A>(AskNameQuestion(TextId::DuplicateDialogTitle, TextId::DuplicateDialogExists, name,
                                          TextId::DuplicateDialogHow,
                                          {{TextId::DuplicateDrop, static_cast<int>(A::Drop)},
                                           {TextId::DuplicateDropAll, static_cast<int>(A::DropAll)},
                                           {TextId::DuplicateKeep, static_cast<int>(A::Keep)},
                                           {TextId::DuplicateKeepAll, static_cast<int>(A::KeepAll)}},
                                          static_cast<int>(A::KeepAll), fade, parent));
}

}  // namespace wayloom

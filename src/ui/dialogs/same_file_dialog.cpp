// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/same_file_dialog.h"

#include "ui/dialogs/name_question_dialog.h"

namespace wayloom {

SameFileAnswer AskSameFile(const QString& fileName, bool fade, QWidget* parent) {
    using A = SameFileAnswer;
    return static_cast<A>(AskNameQuestion(TextId::SameFileDialogTitle, TextId::SameFileExists, fileName,
                                          TextId::SameFileOverwrite,
                                          {{TextId::SameFileYes, static_cast<int>(A::Yes)},
                                           {TextId::SameFileYesToAll, static_cast<int>(A::YesToAll)},
                                           {TextId::SameFileNo, static_cast<int>(A::No)},
                                           {TextId::SameFileNoToAll, static_cast<int>(A::NoToAll)},
                                           {TextId::SameFileCancel, static_cast<int>(A::Cancel)}},
                                          static_cast<int>(A::Cancel), fade, parent));
}

}  // namespace wayloom

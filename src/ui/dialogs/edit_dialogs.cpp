// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/edit_dialogs.h"

#include "ui/dialogs/clear_columns_dialog.h"
#include "ui/dialogs/merge_dialog.h"

namespace wayloom {

namespace {

// Builds the dialog over the owner with the FadeWindow option as it is now, and runs it through
// RunDialog under its TemplateId. It returns choice() only on Accepted; every other result gives
// nullopt. The optional's type is deduced from Dialog::choice(), so askMerge and askClearColumns
// share this code.
template <class Dialog>
auto Ask(QWidget& owner, const Options& options, DialogScript* script) -> std::optional<decltype(std::declval<Dialog>().choice())> {
    Dialog dialog(options[Option::FadeWindow], &owner);
    if (RunDialog(dialog, Dialog::TemplateId, script) != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace

std::optional<MergeChoice> QtEditDialogs::askMerge() { return Ask<MergeDialog>(owner_, options_, script_); }

std::optional<ClearChoice> QtEditDialogs::askClearColumns() {
    return Ask<ClearColumnsDialog>(owner_, options_, script_);
}

}  // namespace wayloom

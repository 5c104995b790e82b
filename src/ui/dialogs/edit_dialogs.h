// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editing commands' dialogs (6002, 6003) as the window shows them.
#include "commands/command_env.h"
#include "ui/dialogs/dialog_script.h"

namespace wayloom {

class QtEditDialogs final : public EditDialogsPort {
public:
    // `fade` is read when a dialog opens; `script` plays the dialogs in batch mode (may be null).
    QtEditDialogs(QWidget& owner, const Options& options, DialogScript* script)
        : owner_(owner), options_(options), script_(script) {}

    std::optional<MergeChoice> askMerge() override;
    std::optional<ClearChoice> askClearColumns() override;

private:
    QWidget& owner_;
    const Options& options_;
    DialogScript* script_;
};

}  // namespace wayloom

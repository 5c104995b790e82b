// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/clipboard_runs.h"

#include <new>

#include "table/clipboard_commands.h"

namespace wayloom {

// Returns true only when the clipboard took the entries, and Cut deletes the selection only on
// true. An empty selection or a failed CopyEntries returns false without touching the clipboard
// and without a message; only a refusal by the clipboard itself is reported.
bool CopyToClipboard(CommandEnv& env) {
    if (env.session.document.table.selectedCount() == 0) return false;
    const std::optional<ClipboardEntries> entries = CopyEntries(env.session.document);
    if (!entries) return false;
    if (env.clipboard->putEntries(entries->records, entries->text)) return true;
    ShowClipboardUnavailable(env.ui());
    return false;
}

// A clipboard without entries is skipped silently. The message appears only when entries were
// announced but could not be read, and the sibling flag picks the format PasteEntries parses the
// bytes in.
void PasteFromClipboard(CommandEnv& env) {
    if (!env.clipboard->hasEntries()) return;
    const std::optional<ClipboardPort::Entries> entries = env.clipboard->entries();
    if (!entries) {
        ShowClipboardUnavailable(env.ui());
        return;
    }
    PasteEntries(env.session.document, entries->bytes, entries->sibling ? EntryFormat::Sibling : EntryFormat::Own);
}

void CopyCoordinatesToClipboard(CommandEnv& env) {
    if (env.session.document.table.selectedCount() == 0) return;
    std::u16string text;
    // Building the coordinate text may run out of memory; that is reported and ends the copy
    // before the clipboard is touched.
    try {
        text = CoordinatesText(env.session.document);
    } catch (const std::bad_alloc&) {
        ShowClipboardNoMemory(env.ui());
        return;
    }
    if (!env.clipboard->putText(text)) ShowClipboardUnavailable(env.ui());
}

void PasteCoordinatesFromClipboard(CommandEnv& env) {
    // Both a selection and clipboard text are needed; when either is missing the command returns
    // without a message.
    if (env.session.document.table.selectedCount() == 0 || !env.clipboard->hasText()) return;
    const std::optional<std::u16string> text = env.clipboard->text();
    if (!text) {
        ShowClipboardUnavailable(env.ui());
        return;
    }
    PasteCoordinates(env.session.document, *text);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/exchange_runs.h"

#include <new>
#include <optional>

#include "commands/command_states.h"
#include "table/row_drag_records.h"

namespace wayloom {

void SendToSibling(CommandEnv& env) {
    CommandSession& session = env.session;
    UiPort& ui = env.ui();
    // The message stays empty for Taken and Cancelled, so neither answer shows a dialog.
    std::optional<TextId> message;
    {
        const ModalCommand modal(session, CommandId::AddPois);
        ui.beginProgress();
        ui.showStatus(Text(TextId::StatusSendEntries));
        try {
            switch (env.sibling->sendToSibling(EncodeExchangeRecords(session.document, ExchangeFormat::Send))) {
            case SiblingReply::Taken: break;
            case SiblingReply::Busy: message = TextId::SiblingBusy; break;
            case SiblingReply::Incompatible: message = TextId::SiblingIncompatible; break;
            case SiblingReply::Untrusted: message = TextId::SiblingUntrusted; break;
            case SiblingReply::Cancelled: break;  // the user's own choice
            }
        } catch (const std::bad_alloc&) {
            message = TextId::SendNoMemory;
        }
        ui.endProgress();
    }
    if (message) ui.showMessage(Text(*message), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    // The status reset is requested whatever the outcome.
    session.document.requestStatusReset();
}

}  // namespace wayloom

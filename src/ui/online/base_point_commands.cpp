// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/base_point_commands.h"

#include "app/settings_io.h"
#include "commands/command_states.h"
#include "online/base_points.h"
#include "ui/dialogs/base_points_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "commands/command_registry.h"
#include "commands/command_session.h"

namespace wayloom {

// The chosen place starts at the profile's "Insert List" index, or 0 without a profile.
BasePointCommands::BasePointCommands(QWidget& window, CommandSession& session, CommandRegistry& registry,
                                     AutomaticBasePoint& automaticBasePoint, const SettingsProfile* profile,
                                     SettingsProfile* written, DialogScript* script)
    : QObject(&window), window_(window), session_(session), profile_(profile), written_(written), script_(script),
      chosen_(profile ? ReadInsertListIndex(*profile) : 0) {
    // Both hooks capture this object, which the window owns.
    registry.setRun(CommandId::MyBase, [this](CommandEnv&, int) { myBasePoint(); });
    automaticBasePoint = [this](Document& document) { insertOnOpen(document); };
}

void BasePointCommands::myBasePoint() {
    CommandSession& session = session_;
    // The command does nothing unless the document shows distances.
    if (!session.document.showDistance()) return;
    // The modal state is held until the dialog has closed and the profile is written.
    ModalCommand modal(session, CommandId::MyBase);
    BasePlaceList list;
    list.chosen = chosen_;
    QSize size(BasePointsDialog::MinimumSide, BasePointsDialog::MinimumSide);
    if (profile_) {
        // Empty entries and those starting with '>' are not offered.
        for (const std::u16string& stored : ReadStoredBasePlaces(*profile_)) {
            // A place without a name is not offered.
            if (!stored.empty() && stored.front() != u'>')
                list.places.push_back(ParseBasePlace(stored, session.document.display()));
        }
        // Without a profile the dialog opens at its minimum square size.
        const auto [width, height] = ReadBasePointsSize(*profile_);
        size = QSize(width, height);
    }
    BasePointsDialog dialog(session.document, std::move(list), size, session.document.options[Option::FadeWindow],
                            &window_);
    const int result = RunDialog(dialog, BasePointsDialog::TemplateId, script_);
    const BasePlaceList& edited = dialog.list();
    // Fixed and Accepted both keep the choice for this run; only Fixed writes it to the profile
    // below.
    if (result == BasePointsDialog::Fixed || result == QDialog::Accepted) chosen_ = edited.chosen;
    if (!written_) return;
    if (result == BasePointsDialog::Fixed) WriteInsertListIndex(*written_, chosen_);
    // The places are rewritten only when the dialog was not cancelled and they changed.
    if ((result == BasePointsDialog::Fixed || result == QDialog::Accepted) && edited.changed) {
        std::vector<std::u16string> stored;
        for (const BasePlace& place : edited.places)
            stored.push_back(FormatBasePlace(place, session.document.display()));
        WriteStoredBasePlaces(*written_, stored);
    }
    // The dialog's size is written after every outcome, cancel included.
    WriteBasePointsSize(*written_, dialog.width(), dialog.height());
}

void BasePointCommands::insertOnOpen(Document& document) {
    if (!document.options[Option::AutoBP]) return;
    // Without a profile every lookup by number finds nothing.
    const std::optional<int> used = InsertStoredBasePoint(document, chosen_, [this](int number) {
        return profile_ ? ReadStoredBasePlace(*profile_, number) : std::nullopt;
    });
    if (!used) return;
    // The place inserted becomes the chosen one for the run and, when writing is allowed, in the
    // profile.
    chosen_ = *used;
    if (written_) WriteInsertListIndex(*written_, chosen_);
}

}  // namespace wayloom

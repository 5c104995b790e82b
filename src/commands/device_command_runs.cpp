// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/device_command_runs.h"

#include "base/text_codec.h"
#include "commands/command_states.h"
#include "files/itinerary_legs.h"
#include "formats/file_access.h"

namespace wayloom {

// The stem is converted to UTF-8 before ".itn" is appended and the result is joined under the
// device's folder.
std::filesystem::path DeviceFilePath(const Document& document, const TomTomDevice& device) {
    return device.itnFolder / (ToUtf8(LegStem(document)) + ".itn");
}

// SplitIntoLegs: the itinerary as ITN files of at most the device's limit each, in the folder chosen.
void SplitItinerary(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::SplitIntoLegs);
    const Document& document = env.session.document;
    const std::optional<FolderBrowserChoice> chosen =
        env.folderBrowser->browseFolder(FolderBrowserKind::Legs, env.session.legsChoice);
    if (!chosen) return;
    // The choice is stored only when the browser is confirmed, so a cancelled browse leaves the
    // previous choice for next time.
    env.session.legsChoice = *chosen;
    UiPort& ui = env.ui();
    ui.beginProgress();
    const LegsResult result = WriteLegs(document, ui, {chosen->folder, LegStem(document), std::nullopt});
    ui.endProgress();
    // The summary is shown only when the write neither failed nor was cancelled. It reports the
    // count written and the device limit from the options.
    if (!result.failed && !result.cancelled)
        ui.showMessage(FormatText(TextId::LegsWritten, {NumberText(result.written),
                                                         NumberText(document.options.deviceLimit), chosen->folder}),
                       MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    // The listener is told on every path past the browser, with the folder standing in as the
    // path.
    env.session.events->fileOperationEnded(FileOperation::Export, chosen->folder, !result.failed && !result.cancelled);
}

// SaveToDevice: the whole itinerary into the device's "itn" folder, as Export writes it; the
// document keeps its own file.
void SaveOntoDevice(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::SaveToDevice);
    Document& document = env.session.document;
    UiPort& ui = env.ui();
    const std::vector<TomTomDevice> devices = TomTomDevices(env.session.mountTable);
    if (devices.empty()) {  // taken out since the menu was drawn
        ui.showMessage(Text(TextId::DeviceNoneMounted), MessageIcon::Information, MessageButtons::Ok,
                       MessageAnswer::Ok);
        return;
    }
    std::size_t index = 0;
    // A single mounted device is used without asking. With several, a cancelled choice or an index
    // outside the list ends the command without notifying the listener.
    if (devices.size() > 1) {
        const std::optional<std::size_t> chosen = env.devices->chooseDevice(devices);
        if (!chosen || *chosen >= devices.size()) return;
        index = *chosen;
    }
    const TomTomDevice& device = devices[index];
    const std::u16string path = FromUtf8(DeviceFilePath(document, device).string());
    std::error_code failed;
    // The error_code overload does not throw. A folder that already exists is not an error, so
    // only a real failure to create it stops the save.
    std::filesystem::create_directory(device.itnFolder, failed);
    if (failed) {
        ShowFileMessage(ui, {TextId::FileCannotSave, path});
        env.session.events->fileOperationEnded(FileOperation::Export, path, false);
        return;
    }
    // The question defaults to No, and any answer other than Yes counts as a refusal, which is
    // reported to the listener as a failed export.
    if (FileExists(path) && ui.showMessage(FormatText(TextId::DeviceReplaceQuestion, {path}), MessageIcon::Question,
                                           MessageButtons::YesNo, MessageAnswer::No) != MessageAnswer::Yes) {
        env.session.events->fileOperationEnded(FileOperation::Export, path, false);
        return;
    }
    FileOperationRequest request{FileOperation::Export, path, FileKind::Itn};
    // Makes the export cover every row, not just the selected ones.
    request.wholeTable = true;
    const bool ok = RunFileOperation(document, ui, request);
    if (ok) {
        // Stays in the message pane instead of the "Listo" of the next tick.
        ui.showNote(FormatText(TextId::DeviceSaved, {path}));
        document.clearStatusReset();
    }
    env.session.events->fileOperationEnded(FileOperation::Export, path, ok);
}

}  // namespace wayloom

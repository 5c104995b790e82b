// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/desktop_runs.h"

#include <unistd.h>

#include <string>

#include "base/private_files.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "map/earth_view.h"
#include "map/map_page_assembly.h"

namespace wayloom {

// Each case returns a view of a string literal, which has static storage, so the view never
// dangles.
std::u16string_view HelpAddress(CommandId command) {
    switch (command) {
    case CommandId::HelpTomTom: return u"https://www.tomtom.com/es_es/";
    case CommandId::HelpForum: return u"https://wayloom.example.org/forum.php";
    case CommandId::HelpProduct: return u"https://wayloom.example.org";
    case CommandId::HelpMail: return u"mailto:wayloom@example.org";
    default: return {};
    }
}

// The button stays pressed only for the duration of the openLink call and is released whatever the
// call returns. A failure is reported only for the mail command; for the other addresses it passes
// silently.
void OpenHelpAddress(CommandEnv& env, CommandId command) {
    env.session.commands.press(command, true);
    const bool opened = env.desktop->openLink(HelpAddress(command));
    if (!opened && command == CommandId::HelpMail)
        env.ui().showMessage(Text(TextId::MailFailed), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    env.session.commands.press(command, false);
}

void ShowInGoogleEarth(CommandEnv& env, int /*param*/) {
    // Copies of the program run by one user share the runtime folder: each has a file of its own.
    const std::string folder = PrivateRuntimeFolder();
    // The process id makes the name differ between copies running at once in the same folder.
    const std::string name = "earth-" + std::to_string(::getpid()) + ".kml";
    // When writing fails, earthFile.path is left unchanged and nothing is opened.
    if (!WriteEarthFile(env.session.document, folder, name)) return;
    env.session.earthFile.path = folder + "/" + name;
    env.desktop->openLink(FileUrl(FromUtf8(env.session.earthFile.path)));
}

}  // namespace wayloom

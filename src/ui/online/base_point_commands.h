// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mi ITN Base..." on the window and the automatic base entry when a file is opened: the chosen
// place for the run, and the profile's section "Base Points".
#include <QObject>
#include <QWidget>

#include "files/file_operation.h"

namespace wayloom {

class CommandRegistry;
struct CommandSession;
class SettingsProfile;
class DialogScript;
struct Document;

class BasePointCommands final : public QObject {
    Q_OBJECT
public:
    // The places are read from `profile` and written to `written` (either may be null: no places,
    // nothing written; batch runs read the user's profile and never write it). `window` owns this and
    // parents the dialog; "Mi ITN Base" runs through `registry`, the entry at Open through the file
    // routine's `automaticBasePoint` hook.
    BasePointCommands(QWidget& window, CommandSession& session, CommandRegistry& registry,
                      AutomaticBasePoint& automaticBasePoint, const SettingsProfile* profile, SettingsProfile* written,
                      DialogScript* script);

private:
    void myBasePoint();
    void insertOnOpen(Document& document);

    QWidget& window_;
    CommandSession& session_;
    const SettingsProfile* profile_;
    SettingsProfile* written_;
    DialogScript* script_;
    int chosen_ = 0;  // the place last chosen with "Fijar", from "Insert List"
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window over a session, with the user played by a ScriptedUi, for the offscreen tests.
#include <QApplication>
#include <memory>

#include "support/scripted_ui.h"
#include "support/rows.h"
#include "ui/window/main_window.h"

namespace wayloom::test {

class NoFileDialogs final : public FileDialogPort {
public:
    std::optional<FileDialogAnswer> askFilePath(const FileDialogRequest&) override { return std::nullopt; }
};

class WindowFixture {
public:
    // desktop null: the system's.
    explicit WindowFixture(DesktopPort* desktop = nullptr) {
        MainWindowPorts ports;
        ports.ui = &ui;
        ports.fileDialogs = &dialogs;
        ports.desktop = desktop;
        window = std::make_unique<MainWindow>(session, nullptr, ports);
        window->start();
        window->resize(800, 600);
    }

    void addRow(std::u16string name, std::u16string lng, std::u16string lat, bool selected = false) {
        test::AddRow(session.document, {std::move(name), std::move(lng), std::move(lat), MarkDestination, selected},
                     test::Recorded::Yes);
    }

    CommandSession session;
    ScriptedUi ui;
    NoFileDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

}  // namespace wayloom::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands see of the system clipboard. Asking the clipboard's owner for its formats may
// take a round trip to another program, so the answer is kept until the clipboard changes rather
// than asked at every tick.
#include <QObject>

#include "commands/command_env.h"

namespace wayloom {

// The clipboard formats of the program's own entries and of the sibling editor's; both carry exactly
// the record bytes.
inline constexpr char OwnEntriesMime[] = "application/x-wayloom-entries";
inline constexpr char SiblingEntriesMime[] = "application/x-pinloom-entries";

class QtClipboard final : public QObject, public ClipboardPort {
    Q_OBJECT
public:
    QtClipboard();

    bool hasEntries() const override { return hasEntries_; }
    bool hasText() const override { return hasText_; }
    std::optional<Entries> entries() const override;
    std::optional<std::u16string> text() const override;
    bool putEntries(const std::string& ownBytes, const std::u16string& text) override;
    bool putText(const std::u16string& text) override;

signals:
    // The clipboard's contents changed (here or in another program): commands may change state.
    void changed();

private:
    void read();

    bool hasEntries_ = false;
    bool hasText_ = false;
};

}  // namespace wayloom

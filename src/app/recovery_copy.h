// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery copy: where the automatic save keeps an itinerary it may not write to its own file
// (untitled, a kind that cannot be written back, a file holding data the entries do not keep), so
// that a crash does not lose the work; and the offer, at the next start, to reopen it.
//
// Each running copy of the program owns, in the private state folder, files named after a stem of
// its own ("run-<pid>-<start time>"):
//   STEM.lock  held locked (flock) for the whole run; the system lets go of the lock however the
//              process ends, so a lock file nobody holds belongs to a run that did not close normally.
//              It is locked under a temporary name and only then linked into place, so that no copy
//              starting at the same moment can find it unlocked;
//   STEM.itn   the entries, as ITN;
//   STEM.note  the document they belong to (recovery_note.h).
// Each is written under a temporary name ".STEM.EXT-XXXXXX" renamed into place when complete; a
// crash in between leaves the temporary file, which the next start removes. A normal exit removes
// the run's files.
#include <functional>
#include <string>
#include <vector>

#include "app/recovery_note.h"
#include "app/session.h"
#include "base/ui_port.h"
#include "files/file_operation.h"

namespace wayloom {

class RecoveryStore {
public:
    // Starts this run's files in `folder` (a private folder, PrivateStateFolder). When the folder
    // is unusable the store stays inactive and every save fails.
    explicit RecoveryStore(std::string folder);
    // Lets go of the lock only: the files stay, as after a crash. closeNormally removes them.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const std::string& folder() const { return folder_; }
    bool active() const { return lock_ >= 0; }
    // Writes the document's entries (RowsToWrite) and note, replacing the last copy; false when
    // they could not be written. When the lock file is no longer this run's (removed by hand), the
    // copy moves to a new stem first, so that it is never offered while the run goes on.
    bool save(const Document& document);
    // The document was saved or given up: its copy goes.
    void discard();
    bool holdsCopy() const { return holdsCopy_; }
    // A normal exit: every file of this run goes.
    void closeNormally();

private:
    std::string path(const char* extension) const;
    void takeStem();
    bool ownsStem() const;

    std::string folder_;
    std::string stem_;
    int lock_ = -1;
    bool holdsCopy_ = false;
};

// A copy left by a run that did not close normally, held locked while it is dealt with.
struct AbandonedCopy {
    std::string itnPath;
    RecoveryNote note;
};

// Looks through `folder` for the files of runs that did not close normally (their lock free, or
// their lock file gone): removes their temporary files and offers each copy with the question
// RecoveryOffer (Yes/No, Yes the default) until one is accepted; `open` then reads it (it returns
// false when the read failed). A copy whose note is missing or not sound is offered as an untitled
// itinerary. Files of those runs are removed once dealt with (declined, opened, or holding no copy);
// an accepted copy that could not be read stays for the next start. Returns true when a copy was
// opened.
bool OfferRecoveryCopies(const std::string& folder, UiPort& ui,
                         const std::function<bool(const AbandonedCopy&)>& open);

// Reads an abandoned copy into the session as the document it was taken from (path, title, kind),
// with its changes unsaved (modified) and its file unconfirmed: the first save over it names it and
// asks, and the automatic save keeps to the recovery copy. The duplicate-name check is not run: the
// rows were the table's own. False when the copy could not be read (its message shown).
bool OpenRecoveryCopy(Session& session, UiPort& ui, const AbandonedCopy& copy,
                      const AutomaticBasePoint& automaticBasePoint = {});

}  // namespace wayloom

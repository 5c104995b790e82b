// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery copy: where the automatic save keeps an itinerary it may not write to its own file
// (untitled, a kind that cannot be written back, a file holding data the entries do not keep), so
// that a crash does not lose the work; and the offer, at the next start, to reopen it.
//
// Each running copy of the program owns, in the private state folder, files named after a stem of
// its own ("run-<pid>-<start time>"):
//   STEM.lock  created at start and held locked (flock) for the whole run; the system lets go of the
//              lock however the process ends, so a lock file nobody holds belongs to a run that did
//              not close normally;
//   STEM.itn   the entries, as ITN;
//   STEM.note  the document they belong to: its kind, whether its file holds unkept data, its title
//              and its path, one per line (UTF-8).
// A normal exit removes all three.
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "base/ui_port.h"
#include "files/file_operation.h"

namespace wayloom {

// The document a recovery copy was taken from.
struct RecoveryNote {
    FileKind kind = FileKind::Itn;
    bool fileHoldsUnkeptData = false;
    std::u16string title;
    std::u16string path;  // empty for an untitled itinerary
};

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
    // they could not be written.
    bool save(const Document& document);
    // The document was saved or given up: its copy goes.
    void discard();
    bool holdsCopy() const { return holdsCopy_; }
    // A normal exit: every file of this run goes.
    void closeNormally();

private:
    std::string path(const char* extension) const;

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

// Looks through `folder` for the files of runs that did not close normally (their lock free):
// offers each copy with the question RecoveryOffer (Yes/No, Yes the default) until one is accepted;
// `open` then reads it (it returns false when the read failed). Files of those runs are removed once
// dealt with (declined, opened, or holding no copy); an accepted copy that could not be read stays
// for the next start. Returns true when a copy was opened.
bool OfferRecoveryCopies(const std::string& folder, UiPort& ui,
                         const std::function<bool(const AbandonedCopy&)>& open);

// Reads an abandoned copy into the session as the document it was taken from (path, title, kind),
// with its changes unsaved (modified). The duplicate-name check is not run: the rows were the
// table's own. False when the copy could not be read (its message shown).
bool OpenRecoveryCopy(Session& session, UiPort& ui, const AbandonedCopy& copy,
                      const AutomaticBasePoint& automaticBasePoint = {});

}  // namespace wayloom

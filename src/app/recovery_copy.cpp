// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <vector>

#include "app/file_commands.h"
#include "base/private_files.h"
#include "base/text_codec.h"
#include "files/table_entries.h"
#include "formats/format_dispatch.h"

namespace wayloom {

namespace {

constexpr std::string_view RunExtensions[] = {".lock", ".itn", ".note"};
// A note holds two names and a few numbers; anything longer is not one.
constexpr off_t MaxNoteBytes = 64 * 1024;

// The note of a copy; a missing, unreadable or unsound one leaves an untitled ITN document.
RecoveryNote ReadNote(const std::string& path) {
    RecoveryNote untitled;
    untitled.title = Text(TextId::Untitled);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return untitled;
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxNoteBytes) {
        text.resize(static_cast<std::size_t>(info.st_size));
        if (::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) text.clear();
    }
    ::close(fd);
    return ParseNote(text).value_or(untitled);
}

void RemoveCopyFiles(const std::string& stemPath) {
    ::unlink((stemPath + ".itn").c_str());
    ::unlink((stemPath + ".note").c_str());
}

// The descriptor still has the name: nobody removed or replaced the file under it.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Makes "folder/STEM.lock", locked by this process: locked under a temporary name first and linked
// into place only then, so that nobody ever finds it unlocked. -1 when the name is taken (or the
// folder is unusable).
int PlaceLock(const std::string& folder, const std::string& stem) {
    std::string part = folder + "/." + stem + ".lock-XXXXXX";
    const int fd = ::mkostemp(part.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    const bool placed =
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::link(part.c_str(), (folder + "/" + stem + ".lock").c_str()) == 0;
    ::unlink(part.c_str());
    if (placed) return fd;
    ::close(fd);
    return -1;
}

// The lock of a run that has ended, taken to deal with its files: its lock file when nobody holds
// it (and it is still the file of that name), or a new one in place of a missing lock file. -1 while
// the run goes on.
int ClaimLock(const std::string& folder, const std::string& stem) {
    const std::string path = folder + "/" + stem + ".lock";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? PlaceLock(folder, stem) : -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        StillNamed(fd, path))
        return fd;
    ::close(fd);
    return -1;
}

// The runs whose files lie in `folder`, by stem ("run-..."), each with the names of its temporary
// files (".STEM.EXT-XXXXXX", mkstemp's six characters after the dash).
std::map<std::string, std::vector<std::string>> RunsIn(const std::string& folder) {
    std::map<std::string, std::vector<std::string>> runs;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return runs;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool temporary = name.starts_with('.');
        std::string_view file = name;
        if (temporary) {
            if (name.size() < 8 || name[name.size() - 7] != '-') continue;
            file = name.substr(1, name.size() - 8);
        }
        if (!file.starts_with("run-")) continue;
        for (const std::string_view extension : RunExtensions) {
            if (!file.ends_with(extension)) continue;
            auto& temporaries = runs[std::string(file.substr(0, file.size() - extension.size()))];
            if (temporary) temporaries.emplace_back(name);
            break;
        }
    }
    ::closedir(dir);
    return runs;
}

}  // namespace

RecoveryStore::RecoveryStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty()) takeStem();
}

RecoveryStore::~RecoveryStore() {
    if (lock_ >= 0) ::close(lock_);
}

void RecoveryStore::takeStem() {
    const std::string base = "run-" + std::to_string(::getpid()) + "-" + std::to_string(std::time(nullptr));
    // A stem in use (a run of the same process id and second, or one a start is dealing with) is
    // passed over, and so is one that holds a copy without its lock file.
    const auto holdsFiles = [this] {
        struct stat info {};
        return ::lstat(path(".itn").c_str(), &info) == 0 || ::lstat(path(".note").c_str(), &info) == 0;
    };
    for (int attempt = 0; attempt < 100 && lock_ < 0; ++attempt) {
        stem_ = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (!holdsFiles()) lock_ = PlaceLock(folder_, stem_);
    }
}

bool RecoveryStore::ownsStem() const { return active() && StillNamed(lock_, path(".lock")); }

std::string RecoveryStore::path(const char* extension) const { return folder_ + "/" + stem_ + extension; }

bool RecoveryStore::save(const Document& document) {
    if (!active()) return false;
    if (!ownsStem()) {
        // The lock file went (removed by hand): a start would take this run's copy for an abandoned
        // one. What is left under the old stem goes unless a start is dealing with it already.
        if (const int old = ClaimLock(folder_, stem_); old >= 0) {
            RemoveCopyFiles(folder_ + "/" + stem_);
            ::unlink(path(".lock").c_str());
            ::close(old);
        }
        ::close(lock_);
        lock_ = -1;
        holdsCopy_ = false;
        takeStem();
        if (!active()) return false;
    }
    StringSink bytes;
    ProgressReporter silent;
    TableEntrySource rows(document, RowsToWrite(document, false));
    WriteContext context(rows, bytes, silent);
    if (WriteItn(context)) return false;
    // The note first: a copy is never found without the document it belongs to.
    if (!WritePrivateFile(folder_, stem_ + ".note", NoteText(NoteOf(document)))) return false;
    if (!WritePrivateFile(folder_, stem_ + ".itn", bytes.bytes())) return false;
    holdsCopy_ = true;
    return true;
}

void RecoveryStore::discard() {
    if (!holdsCopy_) return;
    if (ownsStem()) RemoveCopyFiles(folder_ + "/" + stem_);
    holdsCopy_ = false;
}

void RecoveryStore::closeNormally() {
    if (!active()) return;
    // Files under a stem this run no longer owns are for the start that took them to deal with.
    if (ownsStem()) {
        RemoveCopyFiles(folder_ + "/" + stem_);
        ::unlink(path(".lock").c_str());
    }
    holdsCopy_ = false;
    ::close(lock_);
    lock_ = -1;
}

bool OfferRecoveryCopies(const std::string& folder, UiPort& ui,
                         const std::function<bool(const AbandonedCopy&)>& open) {
    if (folder.empty()) return false;
    bool opened = false;
    for (const auto& [stem, temporaries] : RunsIn(folder)) {
        if (opened) break;
        const int lock = ClaimLock(folder, stem);
        if (lock < 0) continue;  // its run goes on
        const std::string stemPath = folder + "/" + stem;
        for (const std::string& name : temporaries) ::unlink((folder + "/" + name).c_str());  // a write cut short
        bool dealtWith = true;
        const AbandonedCopy copy{stemPath + ".itn", ReadNote(stemPath + ".note")};
        if (IsRegularFileNoLink(copy.itnPath)) {
            const std::u16string& shown = copy.note.path.empty() ? copy.note.title : copy.note.path;
            if (ui.showMessage(FormatText(TextId::RecoveryOffer, {shown}), MessageIcon::Question,
                               MessageButtons::YesNo, MessageAnswer::Yes) == MessageAnswer::Yes) {
                opened = open(copy);
                dealtWith = opened;
            }
        }
        if (dealtWith) {
            RemoveCopyFiles(stemPath);
            ::unlink((stemPath + ".lock").c_str());
        }
        ::close(lock);
    }
    return opened;
}

bool OpenRecoveryCopy(Session& session, UiPort& ui, const AbandonedCopy& copy,
                      const AutomaticBasePoint& automaticBasePoint) {
    const bool checkName = session.document.options[Option::CheckName];
    session.document.options.set(Option::CheckName, false);
    const bool ok = RunFileOperation(session.document, ui, {FileOperation::Open, FromUtf8(copy.itnPath), FileKind::Itn},
                                     automaticBasePoint);
    session.document.options.set(Option::CheckName, checkName);
    if (!ok) {
        ResetToUntitled(session);  // what a failed Open leads to
        return false;
    }
    session.document.takeRecoveredFile({.path = copy.note.path,
                                        .title = copy.note.title,
                                        .kind = copy.note.kind,
                                        .holdsUnkeptData = copy.note.fileHoldsUnkeptData});
    session.document.requestTitle();
    return true;
}

}  // namespace wayloom

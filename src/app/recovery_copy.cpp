// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "app/file_commands.h"
#include "base/private_files.h"
#include "base/text_codec.h"
#include "files/table_entries.h"
#include "formats/file_formats.h"
#include "formats/format_dispatch.h"

namespace wayloom {

namespace {

constexpr std::string_view LockExtension = ".lock";

std::string NoteText(const Document& document) {
    std::string text = std::to_string(static_cast<int>(document.fileKind.format)) + " " +
                       std::to_string(static_cast<int>(document.fileKind.encoding)) + "\n";
    text += document.fileHoldsUnkeptData ? "1\n" : "0\n";
    text += ToUtf8(document.fileTitle) + "\n";
    text += ToUtf8(document.filePath) + "\n";
    return text;
}

// The note of a copy; a missing or unreadable one leaves an untitled ITN document.
RecoveryNote ReadNote(const std::string& path) {
    RecoveryNote note;
    note.title = Text(TextId::Untitled);
    if (!IsRegularFileNoLink(path)) return note;
    std::ifstream in(path, std::ios::binary);
    std::string kind, unkept, title, original;
    if (!std::getline(in, kind) || !std::getline(in, unkept) || !std::getline(in, title) ||
        !std::getline(in, original))
        return note;
    int format = -1, encoding = -1;
    if (std::sscanf(kind.c_str(), "%d %d", &format, &encoding) != 2 || encoding < 0 ||
        encoding > static_cast<int>(TextEncoding::Utf8))
        return note;
    const auto rows = FileFormatRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const FileFormatRow& r) { return static_cast<int>(r.format) == format; });
    if (row == rows.end()) return note;
    note.kind = KindIn(row->format, static_cast<TextEncoding>(encoding));
    note.fileHoldsUnkeptData = unkept == "1";
    note.title = FromUtf8(title);
    note.path = FromUtf8(original);
    return note;
}

void RemoveCopyFiles(const std::string& stemPath) {
    ::unlink((stemPath + ".itn").c_str());
    ::unlink((stemPath + ".note").c_str());
}

// A run's lock file, locked by us: the run it belongs to has ended. -1 when it still runs (or the
// file is not a plain file of ours).
int TakeAbandonedLock(const std::string& path) {
    if (!IsRegularFileNoLink(path)) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The stems ("folder/run-...") of the lock files in `folder`.
std::vector<std::string> LockStems(const std::string& folder) {
    std::vector<std::string> stems;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return stems;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with("run-") && name.ends_with(LockExtension))
            stems.push_back(folder + "/" + std::string(name.substr(0, name.size() - LockExtension.size())));
    }
    ::closedir(dir);
    std::sort(stems.begin(), stems.end());
    return stems;
}

}  // namespace

RecoveryStore::RecoveryStore(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    const std::string base = "run-" + std::to_string(::getpid()) + "-" + std::to_string(std::time(nullptr));
    // A stem left by an earlier run of the same process id and second is passed over.
    for (int attempt = 0; attempt < 100 && lock_ < 0; ++attempt) {
        stem_ = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        lock_ = CreatePrivateFile(path(".lock"));
        if (lock_ < 0 && errno != EEXIST) break;
    }
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_);
        ::unlink(path(".lock").c_str());
        lock_ = -1;
    }
}

RecoveryStore::~RecoveryStore() {
    if (lock_ >= 0) ::close(lock_);
}

std::string RecoveryStore::path(const char* extension) const { return folder_ + "/" + stem_ + extension; }

bool RecoveryStore::save(const Document& document) {
    if (!active()) return false;
    StringSink bytes;
    ProgressReporter silent;
    TableEntrySource rows(document, RowsToWrite(document, false));
    WriteContext context(rows, bytes, silent);
    if (WriteItn(context)) return false;
    // The note first: a copy is never found without the document it belongs to.
    if (!WritePrivateFile(folder_, stem_ + ".note", NoteText(document))) return false;
    if (!WritePrivateFile(folder_, stem_ + ".itn", bytes.bytes())) return false;
    holdsCopy_ = true;
    return true;
}

void RecoveryStore::discard() {
    if (!holdsCopy_) return;
    RemoveCopyFiles(folder_ + "/" + stem_);
    holdsCopy_ = false;
}

void RecoveryStore::closeNormally() {
    if (!active()) return;
    RemoveCopyFiles(folder_ + "/" + stem_);
    holdsCopy_ = false;
    ::unlink(path(".lock").c_str());
    ::close(lock_);
    lock_ = -1;
}

bool OfferRecoveryCopies(const std::string& folder, UiPort& ui,
                         const std::function<bool(const AbandonedCopy&)>& open) {
    if (folder.empty()) return false;
    bool opened = false;
    for (const std::string& stem : LockStems(folder)) {
        if (opened) break;
        const int lock = TakeAbandonedLock(stem + ".lock");
        if (lock < 0) continue;  // its run goes on
        bool dealtWith = true;
        const AbandonedCopy copy{stem + ".itn", ReadNote(stem + ".note")};
        if (IsRegularFileNoLink(copy.itnPath)) {
            const std::u16string& shown = copy.note.path.empty() ? copy.note.title : copy.note.path;
            if (ui.showMessage(FormatText(TextId::RecoveryOffer, {shown}), MessageIcon::Question,
                               MessageButtons::YesNo, MessageAnswer::Yes) == MessageAnswer::Yes) {
                opened = open(copy);
                dealtWith = opened;
            }
        }
        if (dealtWith) {
            RemoveCopyFiles(stem);
            ::unlink((stem + ".lock").c_str());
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
    session.document.filePath = copy.note.path;
    session.document.fileTitle = copy.note.title;
    session.document.fileKind = copy.note.kind;
    session.document.fileHoldsUnkeptData = copy.note.fileHoldsUnkeptData;
    session.document.setModified(true);
    session.document.journal.ForgetSavePoint();
    session.document.requestTitle();
    return true;
}

}  // namespace wayloom

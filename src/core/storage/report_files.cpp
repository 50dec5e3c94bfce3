#include "storage/report_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tip {
namespace fs = std::filesystem;

namespace {

// One file of the set on its way: the new content beside the target, and the target's
// old content under a second name while the set is committed.
struct Staged {
    fs::path target;
    fs::path temporary;
    fs::path oldCopy;         // empty when there was no old file
    bool renamed = false;     // the new content is in place
    bool targetGone = false;  // the old file's name was removed for the rename
};

// A directory in a file's place would be left standing by a rename, which fails; it
// is found before any file is renamed.
int checkTarget(const fs::path& target) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
    return S_ISDIR(status.st_mode) ? EISDIR : 0;
}

class Commit {
  public:
    explicit Commit(const ReportFault& fault) : fault_(fault) {}
    ~Commit() {
        for (const Staged& file : files_) {
            if (!file.renamed && !file.temporary.empty()) ::unlink(file.temporary.c_str());
            if (!keep_.empty() && file.oldCopy == keep_) continue;
            if (!file.oldCopy.empty()) ::unlink(file.oldCopy.c_str());
        }
    }

    WriteStatus stage(FileReplacement& replacement) {
        Staged file;
        file.target = replacement.path();
        if (int err = checkTarget(file.target)) return writeFailure(file.target, err);
        WriteStatus flushed = replacement.flush();
        if (!flushed.ok()) return flushed;
        file.temporary = replacement.release();
        files_.push_back(file);
        Staged& staged = files_.back();
        if (!nameTaken(staged.target)) return {};
        fs::path copy = oldCopyBeside(staged.target, staged.temporary);
        int err = injected(ReportStep::KeepOldFile, staged.target);
        if (err == 0) err = keepOldCopy(staged.target, copy, false);
        if (err != 0) return writeFailure(staged.target, err);
        staged.oldCopy = copy;
        return {};
    }

    // Renames every new file into place, or puts back those renamed when one fails.
    WriteStatus renameAll() {
        for (Staged& file : files_) {
            int err = injected(ReportStep::RenameFile, file.target);
            if (err == 0) err = renameInto(file);
            if (err == 0) continue;
            // The failure is told once the files are back: telling it takes memory,
            // which may be what ran out.
            const Staged* stuck = putBack();
            WriteStatus status = writeFailure(file.target, err);
            if (stuck) {
                keep_ = stuck->oldCopy;
                status.error += "  The earlier content of '" + stuck->target.string() +
                                "' is kept in '" + stuck->oldCopy.string() + "'.";
            }
            return status;
        }
        return {};
    }

  private:
    int injected(ReportStep step, const fs::path& file) const {
        return fault_ ? fault_(step, file) : 0;
    }

    // A report's old file goes first, as FileReplacement::commit does, so that the
    // rename only gives the new one its name; the old content stays in its copy.
    static int renameInto(Staged& file) {
        if (!file.oldCopy.empty()) {
            if (::unlink(file.target.c_str()) != 0) return errno;
            file.targetGone = true;
        }
        if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) return errno;
        file.renamed = true;
        return 0;
    }

    // Every target as it was before the commit. Returns the first file that could not
    // be put back, whose old copy then stays.
    const Staged* putBack() {
        const Staged* stuck = nullptr;
        for (Staged& file : files_) {
            if (!file.renamed && !file.targetGone) continue;
            int err = 0;
            if (!file.oldCopy.empty()) {
                err = ::rename(file.oldCopy.c_str(), file.target.c_str()) == 0 ? 0 : errno;
                if (err == 0) file.oldCopy.clear();
            } else {
                ::unlink(file.target.c_str());  // a file this commit made
            }
            if (err != 0 && !stuck) stuck = &file;
        }
        return stuck;
    }

    const ReportFault& fault_;
    std::vector<Staged> files_;
    fs::path keep_;  // an old copy that must stay: its file could not be put back
};

}  // namespace

WriteStatus replaceReportFiles(const std::vector<ReportFile>& files, const ReportFault& fault) {
    std::vector<FileReplacement> replacements;
    replacements.reserve(files.size());
    for (const ReportFile& file : files) {
        replacements.emplace_back(file.path, FileReplacement::Flush::Skip);
        WriteStatus status = replacements.back().write(file.bytes);
        if (!status.ok()) return status;
    }
    Commit commit(fault);
    for (FileReplacement& replacement : replacements) {
        WriteStatus status = commit.stage(replacement);
        if (!status.ok()) return status;
    }
    return commit.renameAll();
}

}  // namespace tip

// Several report files replaced as one: every file gets its new content or none does
// (the spreadsheet export's pair, the DOT check's and the monitoring export's files).
// The new files are written beside their targets first and each old file is kept
// under a second name, "NAME.old-XXXXXX" beside it, until every new file is in place;
// a rename that fails puts the earlier ones back from those copies.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_access.h"

namespace tip {

// One report file and the bytes it is to hold.
struct ReportFile {
    std::filesystem::path path;
    std::string bytes;
};

// The steps at which a test makes the system fail: keeping a file's old content under
// its second name, and renaming its new content into place.
enum class ReportStep { KeepOldFile, RenameFile };
// Returns the errno that the step fails with, or 0 to let it go on.
using ReportFault = std::function<int(ReportStep, const std::filesystem::path& file)>;

// Replaces every file of `files` (a symbolic link's target, the link staying) or none.
// Every new file is written, and every target checked and its old content kept,
// before the first is renamed into place: a directory standing where a file belongs,
// a full disk or a file that may not be replaced leaves every file as it was. A
// rename that still fails puts back the files renamed before it. The status names the
// file that failed; should a file not go back, it says where its old content is kept.
// The files are not waited for on the disk: a report can be made again.
WriteStatus replaceReportFiles(const std::vector<ReportFile>& files, const ReportFault& fault = {});

}  // namespace tip

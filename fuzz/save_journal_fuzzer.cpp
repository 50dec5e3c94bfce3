// The save journal (tipsave.jnl) and the lock file (tipdata.lck) from outside bytes:
// a data directory may come from anyone. A journal that loads names only the data
// set's division files and the files a save makes beside them, so that finishing it
// or reading it through cannot reach another file; written again, it reads back the
// same. A lock file's holder, written again, reads back the same.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "storage/data_set_lock.h"
#include "storage/file_access.h"
#include "storage/save_journal.h"

namespace {

namespace fs = std::filesystem;

// A data directory with two division files and a save's temporary file beside one.
const fs::path& dataDirectory() {
    static const fs::path directory = [] {
        std::string pattern = (fs::temp_directory_path() / "tip-fuzz-journal-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) tip::fuzz::fail("no temporary directory");
        for (const char* name : {"north.dat", "region.dat", "north.dat.tmp-abc123"})
            tip::overwriteFile(fs::path(pattern) / name, "x");
        return fs::path(pattern);
    }();
    return directory;
}

void checkEntry(const tip::JournalEntry& entry, const std::set<fs::path>& targets) {
    using tip::fuzz::fail;
    if (targets.count(entry.target) == 0)
        fail("an entry names another file: " + entry.target.string());
    for (const fs::path& beside : {entry.temporary, entry.backup}) {
        if (beside.empty()) continue;
        if (beside.parent_path() != entry.target.parent_path() ||
            beside.filename().string().rfind(entry.target.filename().string(), 0) != 0)
            fail("an entry names a file that is not beside its target: " + beside.string());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);
    const fs::path& directory = dataDirectory();
    std::vector<fs::path> divisionFiles{directory / "north.dat", directory / "region.dat"};
    std::set<fs::path> targets;
    for (const fs::path& file : divisionFiles)
        targets.insert(saveTargetOf(file));

    overwriteFile(directory / SaveJournalName, input);
    std::optional<StoppedSave> stopped;
    if (loads([&] { stopped = findStoppedSave(directory, divisionFiles); })) {
        if (!stopped) fail("a journal on disk was not found");
        for (const JournalEntry& entry : stopped->journal.entries)
            checkEntry(entry, targets);
        for (const fs::path& file : divisionFiles) {
            fs::path source = contentOnceFinished(*stopped, file);
            if (source.parent_path().lexically_normal() != fs::absolute(directory))
                fail("a division file is read from outside the data directory: " + source.string());
        }
        std::string written = saveJournalBytes(stopped->journal, directory);
        SaveJournal again;
        if (!loads([&] { again = parseSaveJournal(written, directory, "again"); }))
            fail("the journal as written does not read again: " + escaped(written));
        expectSame("the journal written again", written, saveJournalBytes(again, directory));
    }

    if (std::optional<LockHolder> holder = parseLockFile(input)) {
        std::optional<LockHolder> again = parseLockFile(lockFileBytes(*holder));
        if (!again) fail("the lock file as written names no holder");
        expectSame("the holder written again", describeHolder(*holder), describeHolder(*again));
    }
    return 0;
}

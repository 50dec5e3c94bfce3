/*
 * Fills a DataSet from the files of one data directory, and offers narrower reads of the start-up
 * settings and of the division files alone. Each entry point makes a DataFiles over the directory,
 * which finds and reads files by name and notes the optional ones that are missing. The full load
 * replaces the small tables first and the divisions last. It shares one path for the divisions
 * with the re-read: the list, then any stopped save, then the files themselves under a shared
 * commit lock.
 */
#include "storage/load_data_set.h"

#include <optional>

#include "storage/choice_list_files.h"
#include "storage/data_set_lock.h"
#include "storage/division_reader.h"
#include "storage/file_access.h"
#include "storage/reference_files.h"
#include "storage/save_journal.h"
#include "storage/settings_files.h"

namespace tip {
namespace fs = std::filesystem;

namespace {

// The files of one data directory, each found by its name as the data set spells it.
class DataFiles {
  public:
    // `result` may be null when the caller wants no notes; a missing optional file is then passed
    // over in silence. Otherwise it must outlive this object, which keeps only the pointer.
    DataFiles(const fs::path& directory, LoadResult* result)
        : directory_(directory), result_(result) {}

    std::string path(std::string_view name) const {
        return resolveDataPath(directory_, name).string();
    }

    // A file the data set cannot do without.
    std::string required(std::string_view name) const {
        return readRequiredFile(resolveDataPath(directory_, name));
    }

    // A settings or site file: when missing, `fallback` says what is used instead.
    std::optional<std::string> optional(std::string_view name, std::string_view fallback) const {
        fs::path file = resolveDataPath(directory_, name);
        auto bytes = readWholeFile(file);
        // `fallback` is only the wording of the note. The caller chooses the default value itself
        // when it gets nullopt, so the two must be changed together.
        if (!bytes && result_) {
            result_->notes.push_back("The file '" + file.string() + "' was not found; " +
                                     std::string(fallback) + ".");
        }
        return bytes;
    }

  private:
    fs::path directory_;
    LoadResult* result_;
};

// Fresh elements replace the old ones, so nothing of an earlier load stays in a division; only
// number and file name are set here. The order of division.lst becomes the order of
// data.divisions, and readDivisionsWhole builds its list of paths in that same order.
void readDivisionListInto(DataSet& data, const DataFiles& files) {
    std::string path = files.path("division.lst");
    std::vector<DivisionListEntry> entries = readDivisionList(files.required("division.lst"), path);
    data.divisions.assign(entries.size(), Division{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        data.divisions[i].number = entries[i].number;
        data.divisions[i].fileName = entries[i].fileName;
    }
}

// Reads division.lst and the division files while no save renames them. The holder
// of the data set first finishes a save that was stopped part-way and removes what
// saves stopped before their journal left behind; a reader changes nothing and reads
// each file as the stopped save leaves it. Returns what the load did about such a save.
std::string readDivisionsWhole(DataSet& data, const DataFiles& files, const fs::path& directory,
                               const DataSetLock* writer, const DivisionReadHooks& hooks) {
    readDivisionListInto(data, files);
    std::vector<fs::path> divisionFiles;
    for (const Division& division : data.divisions)
        divisionFiles.push_back(files.path(division.fileName));
    std::string told;
    // The holder's repairs are done before the shared lock is taken, so the files read under it
    // are already settled.
    if (writer) {
        told = finishAnyStoppedSave(directory, divisionFiles);
        removeLeftoverSaveFiles(directory, divisionFiles);
    }
    // Held until the function returns, so that no save renames a division file between the first
    // and the last one read. A reader looks for a stopped save only once it has this lock; what it
    // finds then still holds while readDivisions runs.
    CommitLock reading(directory, CommitLock::Mode::Shared);
    if (!writer) told = readThroughStoppedSave(directory, divisionFiles);
    readDivisions(data, divisionFiles, hooks);
    return told;
}
}  // namespace

LoadResult loadDataSet(DataSet& data, const Environment& environment, const DataSetLock* writer,
                       const std::function<void()>& progressStep) {
    LoadResult result;
    DataFiles files(environment.dataDirectory, &result);
    // Guards against an empty callback for the calls made here. `progressStep` is also handed on
    // as it is, possibly empty, to clearProjects and to the division hooks.
    auto step = [&] {
        if (progressStep) progressStep();
    };

    readYearHeadings(data, files.required("years.prg"), files.path("years.prg"));
    for (Division& division : data.divisions) {
        division.projectCount = 0;
        division.lastProjectIndex = 0;
    }

    readFunctionalClasses(data.functionalClasses, files.required("fc.lst"), files.path("fc.lst"));
    auto fonts = files.optional("font.lst", "the funding grid uses regular fonts");
    // A missing file resets the fonts to their defaults, so a reload does not keep the styles of
    // the load before it.
    data.settings.fonts = fonts ? readFontStyles(*fonts) : FontStyles{};
    auto captions = files.optional("tables.lst", "the summary tables have no captions");
    // A missing file goes through the same reader as empty text, so the table is still set by this
    // load.
    readLineList(data.tableCaptions, captions.value_or(""), files.path("tables.lst"), Trim::No,
                 limit::tableCaptions);
    readLineList(data.planReferences, files.required("planref.lst"), files.path("planref.lst"),
                 Trim::Yes, limit::planReferences);
    auto printers = files.optional("printers.lst", "no printer names are listed");
    readLineList(data.printerNames, printers.value_or(""), files.path("printers.lst"), Trim::No,
                 limit::printerNames);

    readItemList(data.eapEntries, files.required("eap.lst"), files.path("eap.lst"), Trim::No,
                 limit::eapEntries);
    readItemList(data.airQualityStatuses, files.required("airqual.lst"), files.path("airqual.lst"),
                 Trim::No, limit::airQualityStatuses);
    auto defaults = files.optional("defaults.def", "every print option is 0");
    data.settings.print = defaults ? readDefaults(*defaults) : PrintSettings{};
    auto printer = files.optional("printer.def", "reports go to the print file");
    int choice = printer ? readSettingInteger(*printer) : PrintFileChoice;
    // A missing printer.def and one that holds PrintFileChoice come to the same thing: no printer
    // is set, and reports go to the print file. Any other number is kept as the choice.
    data.settings.printerChoice =
        choice == PrintFileChoice ? std::nullopt : std::optional<int>(choice);

    auto confirm = files.optional("confirm.def", "edits are kept without a question");
    data.settings.confirmEdits = ConfirmEdits{confirm ? readSettingInteger(*confirm) : 0};
    readFundSources(data, files.required("fundsorc.dat"), files.path("fundsorc.dat"));
    readProjectTypes(data, files.required("projtype.dat"), files.path("projtype.dat"));
    readPlanProjectTypes(data, files.required("mdtypes.dat"), files.path("mdtypes.dat"));
    readPhases(data, files.required("phases.dat"), files.path("phases.dat"));
    step();
    readLineList(data.responsibleAgencies, files.required("agencies.lst"),
                 files.path("agencies.lst"), Trim::Yes, listName(list::responsibleAgency));
    readMunicipalities(data.municipalities, files.required("mcdnames.lst"),
                       files.path("mcdnames.lst"));
    readLineList(data.jurisdictions, files.required("systems.lst"), files.path("systems.lst"),
                 Trim::Yes, listName(list::jurisdiction));

    readItemList(data.countyPrefixes, files.required("cr.lst"), files.path("cr.lst"), Trim::Yes,
                 limit::countyPrefixes);

    step();
    // The old projects go only after the tables above have been read; a fault in one of those
    // files ends the load before this point.
    data.clearProjects(progressStep);
    DivisionReadHooks hooks;
    hooks.progressStep = progressStep;
    hooks.warning = [&](std::string message) { result.warnings.push_back(std::move(message)); };
    result.recoveredSave =
        readDivisionsWhole(data, files, environment.dataDirectory, writer, hooks);
    step();
    return result;
}

std::vector<std::string> readStartUpSettings(DataSet& data, const Environment& environment) {
    LoadResult result;
    DataFiles files(environment.dataDirectory, &result);
    auto state = files.optional("state.def", "the window opens in its normal state");
    data.settings.startWindowState = WindowState{state ? readSettingInteger(*state) : 0};
    auto write = files.optional("write.def", "the data is read-only until write is enabled");
    data.settings.writeMode = WriteMode{write ? readSettingInteger(*write) : 0};
    // Keeps the mode that write.def gave apart from writeMode, which can change for one run, as
    // when openDataSet goes on read-only after a refusal.
    data.settings.defaultWriteMode = data.settings.writeMode;
    return result.notes;
}

void readDivisionFilesAsStored(const Environment& environment,
                               const std::function<void(const std::vector<fs::path>&)>& read) {
    DataFiles files(environment.dataDirectory, nullptr);
    std::string listPath = files.path("division.lst");
    std::vector<fs::path> divisionFiles;
    for (const DivisionListEntry& entry :
         readDivisionList(files.required("division.lst"), listPath))
        divisionFiles.push_back(files.path(entry.fileName));
    CommitLock reading(environment.dataDirectory, CommitLock::Mode::Shared);
    // This settles the list that `read` is given, so it must come before that call and under the
    // same lock. The lock ends with this function, so `read` must finish with the files before it
    // returns.
    readThroughStoppedSave(environment.dataDirectory, divisionFiles);
    read(divisionFiles);
}

// Leaves the settings, choice lists and reference tables in `data` as they are, so it suits a data
// set that loadDataSet has already filled. The projects are cleared before division.lst is read;
// if that read throws, `data` is left without them.
std::vector<std::string> rereadDivisions(DataSet& data, const Environment& environment,
                                         const DataSetLock* writer) {
    DataFiles files(environment.dataDirectory, nullptr);
    data.clearProjects();
    std::vector<std::string> warnings;
    DivisionReadHooks hooks;
    hooks.warning = [&](std::string message) { warnings.push_back(std::move(message)); };
    readDivisionsWhole(data, files, environment.dataDirectory, writer, hooks);
    return warnings;
}

}  // namespace tip

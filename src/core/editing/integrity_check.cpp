/*
 * Checks the stored projects' coded fields and phases against the lists held in memory, and
 * repairs plan references. The command saves, runs the checking reader over the division files and
 * rereads them, in that order: the reader sees what is on disk, so edits must be stored first. For
 * each project read, a Checker adds to the report and to one text, which goes to baddata.lst once
 * the reading ends. The plan-reference functions work on the data set in memory instead.
 */
#include "editing/integrity_check.h"

#include <algorithm>

#include "editing/entry_rules.h"
#include "storage/choice_list_files.h"
#include "storage/division_reader.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"
#include "storage/reference_files.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/print_zones.h"

namespace tip {

const char* const IntegrityQuestion = "WARNING: The data must first be saved.  Continue?";
const char* const NoBadDataMessage = "The program did not find any bad data.";

namespace {

// Blanks at either end are dropped from both sides, so the entry "2040 Plan " matches the value
// "2040 Plan". Case and inner blanks still count.
bool containsTrimmed(const ChoiceList& list, std::string_view value) {
    value = trimBlanks(value);
    return std::any_of(list.entries().begin(), list.entries().end(),
                       [&](const std::string& entry) { return trimBlanks(entry) == value; });
}

// The report and the text belong to runCheckingReader and must outlive this object. The lists come
// from the data set in memory, the projects from the reader.
class Checker {
  public:
    Checker(const DataSet& data, IntegrityReport& report, std::string& badData)
        : data_(data), report_(report), badData_(badData) {}

    void check(const Project& project,
               const std::array<std::string, DivisionFileFieldCount>& fields) {
        // Field numbers count from 1, as nth expects. An empty field passes each field test below;
        // only a filled-in one can be unknown to its list.
        auto value = [&](int n) -> const std::string& { return nth(fields, n); };
        const std::string& tip = project.tipNumber();
        if (!value(field::jurisdiction).empty() &&
            !data_.jurisdictions.contains(value(field::jurisdiction))) {
            messageBox("Jurisdiction " + tip);
        }
        if (!value(field::municipality).empty() && !isMunicipality(value(field::municipality))) {
            finding(tip, "Location", value(field::municipality));
        }
        if (!value(field::responsibleAgency).empty() &&
            !data_.responsibleAgencies.contains(value(field::responsibleAgency))) {
            finding(tip, "Res. Agency", value(field::responsibleAgency));
        }
        if (!value(field::functionalClass).empty() &&
            !isFunctionalClass(value(field::functionalClass))) {
            finding(tip, "Func. Class", value(field::functionalClass));
        }
        if (!value(field::planReference).empty() &&
            !containsTrimmed(data_.planReferences, value(field::planReference))) {
            messageBox("Plan Reference " + tip);
        }
        if (!value(field::eap).empty() && !containsTrimmed(data_.eapEntries, value(field::eap))) {
            finding(tip, "EAP", value(field::eap));
        }
        if (!value(field::airQuality).empty() &&
            !data_.airQualityStatuses.contains(value(field::airQuality))) {
            finding(tip, "Air Quality", value(field::airQuality));
        }
        checkPhases(project);
    }

  private:
    // An amount without a phase is left out of every phase line of the listing, whose
    // total then no longer adds up from them.
    void checkPhases(const Project& project) {
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            for (int c = 1; c <= YearColumnCount; ++c) {
                // A zero amount needs no phase. For another amount the phase can be empty or a
                // code the table lacks, and the finding tells the two apart: "no phase" or, for a
                // phase X, "phase X".
                if (!lacksPhase(data_, row.amount(c).value(), row.phase(c))) continue;
                const Amount& amount = row.amount(c);
                std::string phase = row.phase(c).empty() ? "no phase" : "phase " + row.phase(c);
                finding(project.tipNumber(), "Phase",
                        data_.fundSource(row.fundSourceIndex).code + " " +
                            yearColumnHeading(data_, c) + ", amount " +
                            (amount.isText() ? amount.textValue() : formatGeneral(amount.value())) +
                            ", " + phase);
            }
        }
    }
    bool isMunicipality(std::string_view name) const {
        return std::any_of(data_.municipalities.begin(), data_.municipalities.end(),
                           [&](const Municipality& m) { return m.name == name; });
    }
    bool isFunctionalClass(std::string_view code) const {
        return std::any_of(data_.functionalClasses.begin(), data_.functionalClasses.end(),
                           [&](const FunctionalClass& fc) { return fc.code == code; });
    }
    // Adds neither to the text of baddata.lst nor to badData: a check that meets nothing but
    // unknown jurisdictions or plan references still ends with NoBadDataMessage.
    void messageBox(std::string text) { report_.events.push_back({true, std::move(text)}); }
    // Records one finding twice, as a CRLF-ended line for baddata.lst and as an event without the
    // line end, and sets the flag that integrityFinalMessage reads.
    void finding(const std::string& tip, const char* label, std::string_view value) {
        ZoneLine line;
        line.add(tip).add(label).add(trimBlanks(value));
        badData_ += line.text() + "\r\n";
        report_.events.push_back({false, line.text()});
        report_.badData = true;
    }

    const DataSet& data_;
    IntegrityReport& report_;
    std::string& badData_;
};

}  // namespace

IntegrityReport runCheckingReader(const DataSet& data, const Environment& environment) {
    IntegrityReport report;
    auto badDataPath = resolveDataPath(environment.programDirectory, "baddata.lst");
    report.badDataPath = std::filesystem::absolute(badDataPath).string();
    std::string badData;
    Checker checker(data, report, badData);

    // The outer callback receives the files to read, the inner one each project with its fields.
    // The findings gather in memory; if the reading throws, control leaves before replaceFile and
    // baddata.lst is not touched.
    readDivisionFilesAsStored(environment, [&](const std::vector<std::filesystem::path>& files) {
        readDivisionsChecking(data, files, [&](const Project& project, const auto& fields) {
            checker.check(project, fields);
        });
    });

    // Written even when nothing was found, so that the findings of an earlier check do not remain.
    // A failure is handed back in writeError, and the events are still returned.
    WriteStatus status = replaceFile(badDataPath, badData);
    if (!status.ok()) report.writeError = status.error;
    return report;
}

IntegrityRun checkDataIntegrity(DataSet& data, const Environment& environment,
                                const DataSetLock* writer, const IntegrityStages& stages) {
    auto stage = [&](const char* notice) {
        // Calling an empty std::function throws, and the default IntegrityStages holds two of
        // them.
        if (stages.stage) stages.stage(notice);
    };
    IntegrityRun run;
    stage("Saving Data");
    // The result is passed on but not tested: after a refused save the check runs on the files as
    // they stand.
    run.save = saveData(data, environment, "Check Data Integrity");
    if (stages.saved) stages.saved(run.save);
    stage("Checking Data");
    run.report = runCheckingReader(data, environment);
    stage("Rereading Data");
    run.rereadWarnings = rereadDivisions(data, environment, writer);
    return run;
}

const char* const PlanReferenceListFullMessage =
    "The plan reference list holds 100 entries, the most it can hold.  The reference was not "
    "added.";

void replacePlanReference(DataSet& data, int p, const std::string& reference) {
    data.project(p).field(field::planReference) = reference;
    data.markModified(data.project(p).divisionIndex);
}

std::optional<std::string> addPlanReference(DataSet& data, const Environment& environment,
                                            const std::string& reference) {
    // Tested before the append, so a full list changes neither in memory nor on disk.
    if (data.planReferences.isFull()) return std::string(PlanReferenceListFullMessage);
    data.planReferences.append(reference);
    WriteStatus status = writePlanReferences(data, environment.dataDirectory);
    if (!status.ok()) return status.error;
    return std::nullopt;
}

std::vector<int> checkPlanReferences(const DataSet& data) {
    std::vector<int> projects;
    // Each slot found is where the next search starts. With unlisted references in slots 3 and 7,
    // the calls start after 0, 3 and 7 and return 3, 7 and 0, which ends the loop.
    for (int p = nextInvalidPlanReference(data, 0); p != 0; p = nextInvalidPlanReference(data, p)) {
        projects.push_back(p);
    }
    return projects;
}

int nextInvalidPlanReference(const DataSet& data, int after) {
    for (int p = after + 1; p <= data.projectCount; ++p) {
        const std::string& reference = data.project(p).field(field::planReference);
        if (!reference.empty() && !data.planReferences.contains(reference)) return p;
    }
    return 0;
}

std::string integrityFinalMessage(const IntegrityReport& report) {
    if (!report.badData) return NoBadDataMessage;
    return "The program found bad data. It's detailed in the file '" + report.badDataPath + "'.\"";
}

}  // namespace tip

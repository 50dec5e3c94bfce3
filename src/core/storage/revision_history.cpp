#include "storage/revision_history.h"

namespace tip {

std::string revisionKindName(RevisionKind kind) {
    switch (kind) {
        case RevisionKind::First:
            return "first";
        case RevisionKind::Save:
            return "save";
        case RevisionKind::OutsideChange:
            return "outside change";
    }
    return "save";
}

std::vector<RevisionInfo> listRevisions(const Environment&, const std::string&) {
    return {};
}
std::vector<ProjectRevision> projectHistory(const Environment&, const std::string&,
                                            const std::string&) {
    return {};
}
std::vector<ProjectRevision> changesSince(const Environment&, const std::string&) {
    return {};
}
std::vector<VersionInfo> listVersions(const Environment&) {
    return {};
}
std::optional<long long> versionRevision(const Environment&, const std::string&) {
    return {};
}
std::optional<long long> lastRevision(const Environment&) {
    return {};
}
Outcome markVersion(const Environment&, const DataSetLock&, const std::string&,
                    const std::string&) {
    return stoppedBy("not yet");
}
Outcome writeRevisionOut(const Environment&, long long, const std::filesystem::path&) {
    return stoppedBy("not yet");
}
void loadRevision(DataSet&, const Environment&, long long) {
    throw HistoryError("not yet");
}
Project projectFromState(const DataSet&, const ProjectState&) {
    throw HistoryError("not yet");
}

}  // namespace tip

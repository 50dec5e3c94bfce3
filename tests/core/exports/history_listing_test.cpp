// The listings of the history: columns as wide as their widest value, the CSV form with
// its guard and its conversion of the data's code page, a record a change.
#include <gtest/gtest.h>

#include "exports/history_listing.h"

namespace tip {
namespace {

RevisionInfo revision(long long number, RevisionKind kind, std::string when, std::string user,
                      std::string host, std::string program, std::string command, int projects) {
    RevisionInfo info;
    info.number = number;
    info.kind = kind;
    info.when = std::move(when);
    info.user = std::move(user);
    info.host = std::move(host);
    info.program = std::move(program);
    info.command = std::move(command);
    info.projectsChanged = projects;
    return info;
}

const RevisionInfo First = revision(1, RevisionKind::First, "2026-12-15 14:07", "al", "pc12",
                                    "tip-batch", "shift-funding right", 4);
const RevisionInfo Twelfth = revision(12, RevisionKind::OutsideChange, "2026-12-16 09:00",
                                      "beatrice", "h", "tip", "Save Data", 13);

TEST(HistoryListing, RevisionsLineUpUnderTheirHeadings) {
    // Widths: Revision 8, When 16, User 8, Host 4, Program 9, Command 19, Kind 14
    // ("outside change"), Projects Changed 16; the numbers to the right.
    EXPECT_EQ(revisionListText({First, Twelfth}),
              "Revision  When              User      Host  Program    Command              "
              "Kind            Projects Changed\n"
              "       1  2026-12-15 14:07  al        pc12  tip-batch  shift-funding right  "
              "first                          4\n"
              "      12  2026-12-16 09:00  beatrice  h     tip        Save Data            "
              "outside change                13\n");
    EXPECT_EQ(revisionListText({}),
              "Revision  When  User  Host  Program  Command  Kind  Projects Changed\n");
}

// A guarded value is quoted, the single quote inside the quotes.
TEST(HistoryListing, RevisionsAsCsvAreGuardedRecords) {
    RevisionInfo odd =
        revision(2, RevisionKind::Save, "2026-12-15 14:08", "=cmd", "a,b", "tip", "Save Data", 1);
    EXPECT_EQ(revisionListCsv({First, odd}),
              "Revision,When,User,Host,Program,Command,Kind,Projects Changed\r\n"
              "1,2026-12-15 14:07,al,pc12,tip-batch,shift-funding right,first,4\r\n"
              "2,2026-12-15 14:08,\"'=cmd\",\"a,b\",tip,Save Data,save,1\r\n");
}

TEST(HistoryListing, AProjectsHistoryTellsEachRevisionAndItsChanges) {
    std::vector<ToldRevision> told = {
        {First, "N1", {"added"}},
        {Twelfth, "N1", {"Location: County Road -> Caf\xE9 Street", "STP C 2026-27: 1.5 -> 2"}},
    };
    // The text keeps the data's code page; the CSV is UTF-8.
    EXPECT_EQ(projectHistoryText("N1", told),
              "History of project N1\n"
              "\n"
              "Revision 1  2026-12-15 14:07  al on pc12  tip-batch shift-funding right  (first)\n"
              "  added\n"
              "\n"
              "Revision 12  2026-12-16 09:00  beatrice on h  tip Save Data  (outside change)\n"
              "  Location: County Road -> Caf\xE9 Street\n"
              "  STP C 2026-27: 1.5 -> 2\n");
    told.push_back({Twelfth, "N1", {}});
    told[0].changes = {"+ added"};
    EXPECT_EQ(projectHistoryCsv(told),
              "Revision,When,User,Host,Program,Command,Kind,TIP Number,Change\r\n"
              "1,2026-12-15 14:07,al,pc12,tip-batch,shift-funding right,first,N1,\"'+ added\"\r\n"
              "12,2026-12-16 09:00,beatrice,h,tip,Save Data,outside change,N1,"
              "Location: County Road -> Caf\xC3\xA9 Street\r\n"
              "12,2026-12-16 09:00,beatrice,h,tip,Save Data,outside change,N1,"
              "STP C 2026-27: 1.5 -> 2\r\n"
              "12,2026-12-16 09:00,beatrice,h,tip,Save Data,outside change,N1,\r\n");
}

TEST(HistoryListing, VersionNamesLineUpByTheirCharacters) {
    VersionInfo adopted{
        "2027\xE2\x80\x93"
        "2030 adopted",
        7, "2026-10-14 10:00", "al"};
    VersionInfo draft{"draft", 12, "2026-12-16 09:00", "beatrice"};
    // The en dash is three bytes and one character: the name column is 17 wide.
    EXPECT_EQ(versionListText({adopted, draft}),
              "Name               Revision  When              User\n"
              "2027\xE2\x80\x93"
              "2030 adopted         7  2026-10-14 10:00  al\n"
              "draft                    12  2026-12-16 09:00  beatrice\n");
}

}  // namespace
}  // namespace tip

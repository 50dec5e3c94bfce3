/*
 * Keeps the history of saves in one SQLite file inside the data directory. The stores object
 * opens, checks or creates that file and hands the open connection to a store, which answers
 * queries from it and writes a batch of revisions in one transaction. The bytes of records and
 * files lie once in a content table, found by their SHA-256 digest, and the change tables point at
 * them by id. An SQLite error becomes an exception that says whether the file itself is damaged,
 * and on that answer depends whether the file is renamed out of the way or left in its place.
 */
#include "platform/sqlite_revision_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "storage/history_files.h"
#include "text/sha256.h"

namespace fs = std::filesystem;

namespace tip {

const char* const HistoryDatabaseName = "tiphist.db";

namespace {

// Has to equal the user_version at the end of Schema. checkIsHistory accepts this one value, so
// raising it makes files with the former number fail that check.
constexpr int SchemaVersion = 1;
// The same number stands in Schema in decimal, 1414090824; the two must change together, or a
// newly created history would fail checkIsHistory.
constexpr int ApplicationId = 0x54495048;  // "TIPH"

// A NULL content id means that the project or file does not exist on that side of the change. The
// keys (tip, revision) and (name, revision) allow one change of a project or file in a revision; a
// second one fails the insert and with it the whole batch. The version table keeps its rowid
// because versions() sorts by it.
const char* const Schema = R"(
CREATE TABLE revision(number INTEGER PRIMARY KEY, kind TEXT NOT NULL, recorded TEXT NOT NULL,
    user TEXT NOT NULL, host TEXT NOT NULL, program TEXT NOT NULL, command TEXT NOT NULL,
    projects_changed INTEGER NOT NULL);
CREATE TABLE content(id INTEGER PRIMARY KEY, digest BLOB NOT NULL UNIQUE, bytes BLOB NOT NULL);
CREATE TABLE project_change(tip TEXT NOT NULL, revision INTEGER NOT NULL,
    before_file TEXT, before_content INTEGER, after_file TEXT, after_content INTEGER,
    PRIMARY KEY (tip, revision)) WITHOUT ROWID;
CREATE INDEX project_change_by_revision ON project_change(revision);
CREATE TABLE file_change(name TEXT NOT NULL, revision INTEGER NOT NULL,
    division_frame INTEGER NOT NULL, content INTEGER,
    PRIMARY KEY (name, revision)) WITHOUT ROWID;
CREATE TABLE head(name TEXT PRIMARY KEY, digest TEXT NOT NULL, size INTEGER NOT NULL,
    modified INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE version(name TEXT PRIMARY KEY, revision INTEGER NOT NULL, marked TEXT NOT NULL,
    user TEXT NOT NULL);
PRAGMA application_id = 1414090824;
PRAGMA user_version = 1;
)";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. Without the mask such damage would pass for an ordinary failure.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An SQLite failure: the message names the database; damaged tells that the file is
// no sound history.
class StoreFailure : public HistoryError {
  public:
    StoreFailure(const std::string& message, bool damaged)
        : HistoryError(message), damaged_(damaged) {}
    // When true, record and an open for writing set the file aside. When false, as for a lock held
    // too long or a full disk, the file keeps its name.
    bool damaged() const { return damaged_; }

  private:
    bool damaged_;
};

// Owns one connection. Statements keep a reference to this object, so it has to outlive them.
class Database {
  public:
    Database(const fs::path& path, int flags) : path_(path) {
        // NOFOLLOW makes the open fail when the path is a symbolic link, for reading as well as
        // for writing.
        int code = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (code != SQLITE_OK) fail(code);
        sqlite3_extended_result_codes(db_, 1);
        // Another process's lock is waited for up to 5000 milliseconds; after that the call fails
        // with SQLITE_BUSY, which isDamage does not count as damage.
        sqlite3_busy_timeout(db_, 5000);
        // The database came with the data directory, which may be anyone's: its schema
        // runs nothing with side effects, no value read is longer than a file of a data
        // set may be, and damaged pages are found as they are read.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // SQLite applies this limit to a whole row as well as to a single value, so the doubled
        // size leaves a content row room for its digest beside the largest file.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 2 * MaxTrackedFileBytes);
        sqlite3_exec(db_, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    }
    ~Database() { sqlite3_close_v2(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const fs::path& path() const { return path_; }

    [[noreturn]] void fail(int code) const {
        // SQLite leaves no handle when it could not allocate one; the text then comes from the
        // code alone.
        std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        throw StoreFailure("The history '" + path_.string() + "': " + what + ".", isDamage(code));
    }
    // Runs all the statements in `sql`, as Schema needs, and stops at the first that fails.
    void execute(const char* sql) const {
        int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) fail(code);
    }

  private:
    fs::path path_;
    sqlite3* db_ = nullptr;
};

// One prepared statement, finalized with the object, also when an exception unwinds. Parameters
// count from 1 and columns from 0, as in SQLite.
class Statement {
  public:
    Statement(const Database& db, const char* sql) : db_(db) {
        int code = sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr);
        if (code != SQLITE_OK) db.fail(code);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, long long value) {
        check(sqlite3_bind_int64(statement_, i, value));
        return *this;
    }
    Statement& bind(int i, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may
        // be gone by the time the statement runs. An empty text stays a text as long as its data
        // pointer is not null; a null pointer would bind NULL.
        check(sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bindBlob(int i, std::string_view bytes) {
        check(sqlite3_bind_blob(statement_, i, bytes.data(), static_cast<int>(bytes.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bindNull(int i) {
        check(sqlite3_bind_null(statement_, i));
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        // Anything but a row or the end of the rows throws, so a false result means that the
        // statement ran to its end.
        int code = sqlite3_step(statement_);
        if (code == SQLITE_ROW) return true;
        if (code != SQLITE_DONE) db_.fail(code);
        return false;
    }
    // For statements run once for each row of a loop. The reset is needed because SQLite refuses
    // to bind to a statement that has been stepped and not reset; clearing turns the old values
    // into NULL, so none slips into the next row.
    void run() {
        step();
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    long long integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // Reads text and blobs alike by their byte count, so zero bytes inside survive. NULL and an
    // empty value both come back as an empty string; where the difference matters, isNull has to
    // be asked as well.
    std::string text(int column) const {
        const void* bytes = sqlite3_column_blob(statement_, column);
        int size = sqlite3_column_bytes(statement_, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                     : std::string();
    }

  private:
    void check(int code) const {
        if (code != SQLITE_OK) db_.fail(code);
    }
    const Database& db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The names must match what revisionKindName writes in addRevision. Any other name reads as Save.
RevisionKind kindNamed(const std::string& name) {
    if (name == "first") return RevisionKind::First;
    if (name == "outside change") return RevisionKind::OutsideChange;
    return RevisionKind::Save;
}

// Reads eight columns from `at` on, in the order of RevisionColumns. With `at` 0 they are columns
// 0 to 7, so a query's own columns begin at 8.
RevisionInfo revisionFrom(const Statement& row, int at) {
    RevisionInfo info;
    info.number = row.integer(at);
    info.kind = kindNamed(row.text(at + 1));
    info.when = row.text(at + 2);
    info.user = row.text(at + 3);
    info.host = row.text(at + 4);
    info.program = row.text(at + 5);
    info.command = row.text(at + 6);
    info.projectsChanged = static_cast<int>(row.integer(at + 7));
    return info;
}

// lstat looks at the name itself, so a symbolic link that leads nowhere still counts as taken.
bool nameTakenHere(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A name beside `path` that nothing has: path.damaged-YYYYMMDD-HHMMSS, then -2, -3, ….
fs::path setAsideName(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path name = path.string() + ".damaged-" + stamp;
    // The journal's name is tested too, since setAside gives it the same stem. The plain stamped
    // name is tried first; when it is taken the body runs with n = 2, then 3, until both names are
    // free.
    for (int n = 2; nameTakenHere(name) || nameTakenHere(name.string() + "-journal"); ++n)
        name = path.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    return name;
}

// Renames the damaged history and its journal to a new name; never over a file.
fs::path setAside(const fs::path& path) {
    fs::path aside = setAsideName(path);
    // link fails when the new name exists, where rename would replace that file; this also covers
    // a name taken since setAsideName looked.
    if (::link(path.c_str(), aside.c_str()) != 0 || ::unlink(path.c_str()) != 0)
        throw HistoryError("The damaged history '" + path.string() +
                           "' could not be set aside: " + std::strerror(errno) + ".");
    fs::path journal = path.string() + "-journal";
    fs::path asideJournal = aside.string() + "-journal";
    // SQLite finds a journal by the database's name plus "-journal". Moved along, it still belongs
    // to the file set aside; left behind, it could be taken for the journal of the new history
    // created under the old name.
    if (nameTakenHere(journal) && ::link(journal.c_str(), asideJournal.c_str()) == 0)
        ::unlink(journal.c_str());
    return aside;
}

// Queries using this list must call the revision table r, and revisionFrom depends on the order of
// the columns.
const char* const RevisionColumns =
    "r.number, r.kind, r.recorded, r.user, r.host, r.program, r.command, r.projects_changed";

class SqliteRevisionStore : public RevisionStore {
  public:
    explicit SqliteRevisionStore(std::unique_ptr<Database> db)
        : path_(db->path()), db_(std::move(db)) {}

    // Writes all the revisions or none, and returns the number of the last one, or 0 for an empty
    // list.
    long long record(const std::vector<NewRevision>& revisions) override {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens before any
        // row is written. It stands outside the try because a failure here leaves no transaction
        // to roll back.
        db_->execute("BEGIN IMMEDIATE");
        try {
            long long number = 0;
            for (const NewRevision& revision : revisions)
                number = addRevision(revision);
            // Only the head of the last revision is stored; an empty one leaves the table as it
            // was.
            if (!revisions.empty() && !revisions.back().head.empty())
                replaceHead(revisions.back().head);
            db_->execute("COMMIT");
            return number;
        } catch (const StoreFailure& failure) {
            // The result is ignored: SQLite may have rolled back by itself already, and the
            // failure to report is the one caught.
            sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (!failure.damaged()) throw;
            // Damage found deep inside: the file is kept under another name and the
            // next save begins a new history.
            db_.reset();
            // Unwinding has finalized the statements, so the reset above really closed the file
            // before it is renamed. path_ is the store's own copy and outlives the connection.
            fs::path aside = setAside(path_);
            throw HistoryError(std::string(failure.what()) + "  It was set aside as '" +
                               aside.filename().string() + "'.");
        } catch (...) {
            sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::vector<TrackedFile> head() override {
        Statement rows(*db_, "SELECT name, digest, size, modified FROM head");
        std::vector<TrackedFile> files;
        while (rows.step())
            files.push_back({rows.text(0), rows.text(1), rows.integer(2), rows.integer(3)});
        return files;
    }

    std::optional<long long> lastRevision() override {
        Statement row(*db_, "SELECT max(number) FROM revision");
        // max() over an empty table still gives one row, holding NULL; that is the history without
        // revisions.
        if (!row.step() || row.isNull(0)) return std::nullopt;
        return row.integer(0);
    }

    // Times are compared as text, so `since` must have the form of the recorded times, and that
    // form must sort in order of time. An empty `since` lets every revision through.
    std::vector<RevisionInfo> revisions(const std::string& since) override {
        Statement rows(*db_, (std::string("SELECT ") + RevisionColumns +
                              " FROM revision r WHERE r.recorded >= ?1 ORDER BY r.number")
                                 .c_str());
        rows.bind(1, since);
        std::vector<RevisionInfo> list;
        while (rows.step())
            list.push_back(revisionFrom(rows, 0));
        return list;
    }

    std::vector<ProjectRevision> projectChanges(const std::string& tipNumber,
                                                const std::string& since) override {
        // The left joins keep a change whose before or after content is NULL, a project created or
        // deleted; a plain join would drop it.
        std::string sql = std::string("SELECT ") + RevisionColumns +
                          ", pc.tip, pc.before_file, cb.bytes, pc.after_file, ca.bytes"
                          " FROM project_change pc JOIN revision r ON r.number = pc.revision"
                          " LEFT JOIN content cb ON cb.id = pc.before_content"
                          " LEFT JOIN content ca ON ca.id = pc.after_content"
                          " WHERE r.recorded >= ?2" +
                          (tipNumber.empty() ? std::string() : " AND pc.tip = ?1") +
                          " ORDER BY pc.revision, pc.tip";
        Statement rows(*db_, sql.c_str());
        // Without a tip number the query has no ?1, but `since` is still parameter 2 because the
        // parameters are numbered explicitly.
        if (!tipNumber.empty()) rows.bind(1, tipNumber);
        rows.bind(2, since);
        std::vector<ProjectRevision> list;
        while (rows.step()) {
            ProjectRevision change;
            change.revision = revisionFrom(rows, 0);
            change.tipNumber = rows.text(8);
            // Columns 9 and 10 are the before file and its bytes, 11 and 12 those after. Stored
            // bytes are declared NOT NULL, so a NULL here means there was no state on that side.
            if (!rows.isNull(10)) change.before = ProjectState{rows.text(9), rows.text(10)};
            if (!rows.isNull(12)) change.after = ProjectState{rows.text(11), rows.text(12)};
            list.push_back(std::move(change));
        }
        return list;
    }

    // Takes each project's latest change up to `number`, then joins its content. With a change in
    // revision 3 and a deletion in 7, revision 5 gives the state of 3 and revision 8 gives
    // nothing, since the join drops the NULL content. Filtering NULLs in the inner query instead
    // would bring the deleted project back as it was in 3.
    std::map<std::string, ProjectState> projectsAt(long long number) override {
        // SQLite takes a bare column of a max() aggregate from the row holding the max.
        Statement rows(*db_,
                       "SELECT x.tip, x.after_file, c.bytes FROM (SELECT tip, after_file, "
                       "after_content, max(revision) FROM project_change WHERE revision <= ?1 "
                       "GROUP BY tip) x JOIN content c ON c.id = x.after_content");
        rows.bind(1, number);
        std::map<std::string, ProjectState> projects;
        while (rows.step())
            projects[rows.text(0)] = ProjectState{rows.text(1), rows.text(2)};
        return projects;
    }

    // Works as projectsAt does, by file name: a file whose latest change has no content is left
    // out.
    std::vector<FileContent> filesAt(long long number) override {
        Statement rows(*db_,
                       "SELECT x.name, x.division_frame, c.bytes FROM (SELECT name, "
                       "division_frame, content, max(revision) FROM file_change WHERE revision "
                       "<= ?1 GROUP BY name) x JOIN content c ON c.id = x.content ORDER BY x.name");
        rows.bind(1, number);
        std::vector<FileContent> files;
        while (rows.step())
            files.push_back({rows.text(0), rows.integer(1) != 0, rows.text(2)});
        return files;
    }

    std::vector<VersionInfo> versions() override {
        Statement rows(*db_, "SELECT name, revision, marked, user FROM version ORDER BY rowid");
        std::vector<VersionInfo> list;
        while (rows.step())
            list.push_back({rows.text(0), rows.integer(1), rows.text(2), rows.text(3)});
        return list;
    }

    void addVersion(const VersionInfo& version) override {
        Statement taken(*db_, "SELECT 1 FROM version WHERE name = ?1");
        taken.bind(1, version.name);
        // Asked first for a readable message; the primary key on the name would refuse the
        // duplicate anyway, with SQLite's own words.
        if (taken.step())
            throw HistoryError("A version named '" + version.name + "' exists already.");
        Statement insert(
            *db_, "INSERT INTO version(name, revision, marked, user) VALUES (?1, ?2, ?3, ?4)");
        insert.bind(1, version.name).bind(2, version.revision).bind(3, version.when);
        insert.bind(4, version.user).run();
    }

  private:
    // The id of `bytes` in the content table, stored when new.
    long long contentId(std::string_view bytes) {
        Sha256Digest digest = sha256(bytes);
        std::string_view key(reinterpret_cast<const char*>(digest.data()), digest.size());
        Statement found(*db_, "SELECT id FROM content WHERE digest = ?1");
        found.bindBlob(1, key);
        // Equal bytes share one row, so a state that is the after of one change and the before of
        // the next is stored once.
        if (found.step()) return found.integer(0);
        Statement insert(*db_, "INSERT INTO content(digest, bytes) VALUES (?1, ?2)");
        insert.bindBlob(1, key).bindBlob(2, bytes).run();
        return sqlite3_last_insert_rowid(db_->handle());
    }

    // Has to run inside the transaction of record. The number is not given, so SQLite assigns the
    // row one above the highest present, beginning with 1.
    long long addRevision(const NewRevision& revision) {
        const RevisionInfo& info = revision.info;
        Statement insert(*db_,
                         "INSERT INTO revision(kind, recorded, user, host, program, command, "
                         "projects_changed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.bind(1, revisionKindName(info.kind)).bind(2, info.when).bind(3, info.user);
        insert.bind(4, info.host).bind(5, info.program).bind(6, info.command);
        insert.bind(7, static_cast<long long>(revision.projects.size())).run();
        // Must be read before the loops below: contentId may insert into the content table, and
        // the last rowid would then be that row's.
        long long number = sqlite3_last_insert_rowid(db_->handle());
        Statement change(*db_,
                         "INSERT INTO project_change(tip, revision, before_file, before_content, "
                         "after_file, after_content) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (const ProjectChange& project : revision.projects) {
            change.bind(1, project.tipNumber).bind(2, number);
            bindState(change, 3, project.before);
            bindState(change, 5, project.after);
            change.run();
        }
        Statement file(*db_,
                       "INSERT INTO file_change(name, revision, division_frame, content) VALUES "
                       "(?1, ?2, ?3, ?4)");
        for (const FileContent& content : revision.files) {
            file.bind(1, content.name).bind(2, number).bind(3, content.divisionFrame ? 1 : 0);
            // Missing bytes record that the file is gone. An empty file is different: it gets a
            // content row of length zero.
            if (content.bytes) {
                file.bind(4, contentId(*content.bytes));
            } else {
                file.bindNull(4);
            }
            file.run();
        }
        return number;
    }

    // Fills two neighbouring parameters, the division file at `at` and the content id after it: 3
    // and 4 for the state before, 5 and 6 for the state after.
    void bindState(Statement& statement, int at, const std::optional<ProjectState>& state) {
        if (!state) {
            statement.bindNull(at).bindNull(at + 1);
            return;
        }
        statement.bind(at, state->divisionFile).bind(at + 1, contentId(state->record));
    }

    // The delete and the inserts belong to the transaction of record, so other connections see the
    // old list or the new one, not a part. A name given twice violates the primary key and undoes
    // the whole batch.
    void replaceHead(const std::vector<TrackedFile>& files) {
        db_->execute("DELETE FROM head");
        Statement insert(*db_,
                         "INSERT INTO head(name, digest, size, modified) VALUES (?1, ?2, ?3, ?4)");
        for (const TrackedFile& file : files) {
            insert.bind(1, file.name).bind(2, file.digest).bind(3, file.size);
            insert.bind(4, file.modified).run();
        }
    }

    // Declared before db_ and so initialized first, as the constructor needs: it reads the path
    // through `db` before moving it into db_.
    fs::path path_;
    std::unique_ptr<Database> db_;
};

// Whether `db` is a history this program wrote: its marks and its tables.
void checkIsHistory(const Database& db) {
    Statement marks(db, "PRAGMA application_id");
    marks.step();
    long long id = marks.integer(0);
    Statement version(db, "PRAGMA user_version");
    version.step();
    // An empty file opens as an empty database with both marks 0, so it fails here. The failure
    // counts as damage, which lets an open for writing set the file aside.
    if (id != ApplicationId || version.integer(0) != SchemaVersion)
        throw StoreFailure("The history '" + db.path().string() +
                               "' is not a history of saves this program keeps.",
                           true);
    Statement tables(db,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                     "('revision', 'content', 'project_change', 'file_change', 'head', 'version')");
    tables.step();
    // Must equal the number of names in the query; a table added to Schema belongs in both places.
    if (tables.integer(0) != 6)
        throw StoreFailure("The history '" + db.path().string() + "' lacks some of its tables.",
                           true);
}

std::unique_ptr<Database> createHistory(const fs::path& path) {
    auto db = std::make_unique<Database>(
        path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE);
    // SQLite keeps both marks in the database header, under the same transaction as the tables, so
    // a creation broken off midway leaves no file that has the marks but lacks tables.
    db->execute("BEGIN IMMEDIATE");
    db->execute(Schema);
    db->execute("COMMIT");
    return db;
}

class SqliteRevisionStores : public RevisionStores {
  public:
    OpenedStore open(const fs::path& dataDirectory, StoreAccess access) const override {
        fs::path path = dataDirectory / HistoryDatabaseName;
        OpenedStore opened;
        // Reading creates and renames nothing: without a file the result has no store, and a
        // damaged file throws.
        if (access == StoreAccess::Read) {
            if (!nameTakenHere(path)) return opened;
            auto db = std::make_unique<Database>(path, SQLITE_OPEN_READONLY);
            checkIsHistory(*db);
            opened.store = std::make_unique<SqliteRevisionStore>(std::move(db));
            return opened;
        }
        if (!nameTakenHere(path)) {
            opened.store = std::make_unique<SqliteRevisionStore>(createHistory(path));
            return opened;
        }
        // Written only as a plain file of its own: never through a second name of
        // another file.
        struct stat status {};
        // A file with a second hard link has st_nlink 2 and is refused. This check stands before
        // the try and throws a plain HistoryError, so such a file is not set aside either.
        if (::lstat(path.c_str(), &status) == 0 &&
            (!S_ISREG(status.st_mode) || status.st_nlink != 1))
            throw HistoryError("The history '" + path.string() +
                               "' is not a plain file of its own (a link, a directory or a "
                               "second name of another file): it is left as it is.");
        try {
            auto db = std::make_unique<Database>(path, SQLITE_OPEN_READWRITE);
            // Opening does not yet read the file; SQLite looks at its header at the first query,
            // made here. The check therefore belongs inside the try, where a file that is no
            // database is caught.
            checkIsHistory(*db);
            opened.store = std::make_unique<SqliteRevisionStore>(std::move(db));
            return opened;
        } catch (const StoreFailure& failure) {
            // A file that is merely locked or not permitted must keep its name; only damage leads
            // on to setAside.
            if (!failure.damaged()) throw;
            fs::path aside = setAside(path);
            opened.notice = std::string(failure.what()) + "  It was set aside as '" +
                            aside.filename().string() +
                            "' and a new history of saves begins with this save.";
        }
        // Reached only after a damaged file was set aside, so the name is free again; the notice
        // set above goes out with the new store.
        opened.store = std::make_unique<SqliteRevisionStore>(createHistory(path));
        return opened;
    }
};

}  // namespace

std::shared_ptr<const RevisionStores> sqliteRevisionStores() {
    return std::make_shared<SqliteRevisionStores>();
}

}  // namespace tip

// The history of saves kept in an SQLite database in the data directory, tiphist.db.
// Each revision is one transaction; each distinct content (a project's record, a
// division file's frame, another file's bytes) is stored once under its SHA-256
// digest, so that a save of one project adds the project's new record, one row for
// the revision and one for the change, and nothing else.
//
// Schema (user_version 1, application_id 0x54495048):
//
//   revision(number INTEGER PRIMARY KEY, kind TEXT, recorded TEXT, user TEXT,
//            host TEXT, program TEXT, command TEXT, projects_changed INTEGER)
//       kind: 'first', 'save' or 'outside change'; recorded: 'YYYY-MM-DD HH:MM'.
//   content(id INTEGER PRIMARY KEY, digest BLOB UNIQUE, bytes BLOB)
//       every record, frame and file content once; digest: SHA-256 of bytes.
//   project_change(tip TEXT, revision INTEGER, before_file TEXT, before_content
//                  INTEGER, after_file TEXT, after_content INTEGER,
//                  PRIMARY KEY (tip, revision)) WITHOUT ROWID
//       what a revision did to a project: no before_content, added; no
//       after_content, deleted; *_file is the division file it was in.
//   file_change(name TEXT, revision INTEGER, division_frame INTEGER, content
//               INTEGER, PRIMARY KEY (name, revision)) WITHOUT ROWID
//       a file's content after a revision that changed it (none: removed); a
//       division file is kept as its frame: its header line, then its projects' TIP
//       numbers in file order.
//   head(name TEXT PRIMARY KEY, digest TEXT, size INTEGER, modified INTEGER)
//       every file of the data directory as the last revision left it.
//   version(name TEXT PRIMARY KEY, revision INTEGER, marked TEXT, user TEXT)
//
// The state of every project after revision N is, for each TIP number, the change
// with the highest revision not above N; the same holds for files.
#pragma once

#include <memory>

#include "storage/revision_store.h"

namespace tip {

extern const char* const HistoryDatabaseName;  // "tiphist.db"

// The stores of every data directory's tiphist.db.
std::shared_ptr<const RevisionStores> sqliteRevisionStores();

}  // namespace tip

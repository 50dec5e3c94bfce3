// Tools > Versions (frmVersions): the named versions of the data set (name, revision,
// when, who); Mark names the saved state as a new version, and Write Out writes a
// version, or any revision, out as a complete data directory. Marking writes the
// history, which only the holder of the data set does: it is refused in read-only
// mode, and unsaved changes are never part of a version.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "storage/revision_history.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tip::gui {

class CommandHost;

class VersionsWindow : public QDialog {
    Q_OBJECT

  public:
    // `saveData` saves the data set with its notice, true when everything was written.
    VersionsWindow(CommandHost& host, std::function<bool()> saveData, QWidget* parent);

    QTreeWidget* versionList() const { return list_; }

    void mark();
    void writeOutVersion();
    void writeOutRevision();

  private:
    // The versions again; a history that cannot be read says so in the window.
    void refresh();
    // Asks for an empty (or new) directory and writes `revision` out into it.
    void writeOut(long long revision, const QString& what);

    CommandHost& host_;
    std::function<bool()> saveData_;
    std::vector<VersionInfo> versions_;
    QTreeWidget* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* writeOut_ = nullptr;
    std::filesystem::path lastTarget_;
};

// Tools > Versions: waits, as the other data-wide commands do, for the edit and the
// record operations to end.
void openVersions(CommandHost& host, const std::function<bool()>& saveData);

}  // namespace tip::gui

// The choice of a version or a revision of the history to compare the data set with
// (frmCompareRevision): a named version from the list, or a revision by its number.
// The dialog only reads what the caller hands it; the caller loads what was chosen.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "storage/revision_history.h"

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace tip::gui {

class EarlierRevisionDialog : public QDialog {
    Q_OBJECT

  public:
    // `versions` as listVersions gives them; `lastRevision` the number of the newest.
    EarlierRevisionDialog(const std::vector<VersionInfo>& versions, long long lastRevision,
                          QWidget* parent);

    long long revision() const;
    // What the report names as the copy compared with: "version NAME (revision N)" or
    // "revision N".
    QString description() const;

  private:
    std::vector<VersionInfo> versions_;
    QRadioButton* byVersion_ = nullptr;
    QRadioButton* byRevision_ = nullptr;
    QComboBox* version_ = nullptr;
    QSpinBox* number_ = nullptr;
};

}  // namespace tip::gui

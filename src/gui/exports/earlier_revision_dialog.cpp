/*
 * Asks for one earlier state of the data set, by a named version or by a revision number. The two
 * radio buttons enable one input at a time, and revision and description apply the same test to
 * them, so the number to load and the name shown agree. The rows of the version list stand in the
 * order of versions_, and the row index is used directly as the vector index. Sorting or filtering
 * one without the other would pick the wrong revision.
 */
#include "exports/earlier_revision_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "app/dialog_buttons.h"
#include "app/screen_text.h"

namespace tip::gui {

EarlierRevisionDialog::EarlierRevisionDialog(const std::vector<VersionInfo>& versions,
                                             long long lastRevision, QWidget* parent)
    : QDialog(parent), versions_(versions) {
    setObjectName("frmCompareRevision");
    setWindowTitle("Compare with a Version or Revision");

    byVersion_ = new QRadioButton("A &version:", this);
    byVersion_->setObjectName("optVersion");
    version_ = new QComboBox(this);
    version_->setObjectName("cboVersion");
    for (const VersionInfo& v : versions_)
        version_->addItem(toScreen(v.name) + "  (revision " + QString::number(v.revision) + ")");
    byRevision_ = new QRadioButton("A &revision of the history:", this);
    byRevision_->setObjectName("optRevision");
    number_ = new QSpinBox(this);
    number_->setObjectName("txtRevision");
    // The spin box holds an int while revisions are long long, so the upper end is capped:
    // 5,000,000,000 would become 2,147,483,647.
    number_->setRange(1, static_cast<int>(std::min<long long>(lastRevision, INT_MAX)));
    number_->setValue(number_->maximum());

    // The newest version is the usual choice; without versions, a revision is the only one.
    bool anyVersion = !versions_.empty();
    byVersion_->setEnabled(anyVersion);
    version_->setEnabled(anyVersion);
    (anyVersion ? byVersion_ : byRevision_)->setChecked(true);
    // The last row is the newest version only as long as the caller passes the versions oldest
    // first.
    if (anyVersion) version_->setCurrentIndex(version_->count() - 1);
    // Set by hand, because the radio buttons were checked before the connections below exist and
    // their first toggle reaches no one.
    number_->setEnabled(!anyVersion);
    // Radio buttons of one parent exclude each other, so checking one also sends toggled(false)
    // from the other and disables its input.
    connect(byVersion_, &QRadioButton::toggled, version_, &QWidget::setEnabled);
    connect(byRevision_, &QRadioButton::toggled, number_, &QWidget::setEnabled);

    auto* grid = new QGridLayout;
    grid->addWidget(byVersion_, 0, 0);
    grid->addWidget(version_, 0, 1);
    grid->addWidget(byRevision_, 1, 0);
    grid->addWidget(number_, 1, 1);
    DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Compare the data set as edited with:", this));
    layout->addLayout(grid);
    layout->addLayout(buttons.row);
    setTabOrder(byVersion_, version_);
    setTabOrder(version_, byRevision_);
    setTabOrder(byRevision_, number_);
    (anyVersion ? static_cast<QWidget*>(version_) : number_)->setFocus();
}

long long EarlierRevisionDialog::revision() const {
    // The index is -1 in an empty list; the test keeps it from being cast to a huge vector index
    // and falls back to the number.
    if (byVersion_->isChecked() && version_->currentIndex() >= 0)
        return versions_[static_cast<std::size_t>(version_->currentIndex())].revision;
    return number_->value();
}

QString EarlierRevisionDialog::description() const {
    // The same test as in revision; change both together. A version "Draft" at revision 12 gives
    // "version Draft (revision 12)".
    if (byVersion_->isChecked() && version_->currentIndex() >= 0) {
        const VersionInfo& v = versions_[static_cast<std::size_t>(version_->currentIndex())];
        return "version " + toScreen(v.name) + " (revision " + QString::number(v.revision) + ")";
    }
    return "revision " + QString::number(number_->value());
}

}  // namespace tip::gui

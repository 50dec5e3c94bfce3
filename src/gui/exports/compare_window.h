// The amendment report in a window (frmCompare): the comparison of the data set as the
// editor holds it (unsaved changes too) with an earlier copy, its summary at the top
// and the project changes below, saved as text, CSV or HTML, previewed or printed.
#pragma once

#include <QDialog>

#include "exports/revision_classes.h"

class QPlainTextEdit;
class QPushButton;

namespace tip::gui {

class CommandHost;

class CompareWindow : public QDialog {
    Q_OBJECT

  public:
    // The report of `report`; `earlierName` names the copy compared with ("the data set
    // in DIR", "revision 4").
    CompareWindow(CommandHost& host, ClassifiedDiff report, const QString& earlierName,
                  QWidget* parent);

    // Save as: the report in one of its three forms into a file the user chooses.
    void saveText();
    void saveCsv();
    void saveHtml();
    // The printed report in the print preview; printed from there, to the current
    // output target.
    void preview();
    // The printed report to the current output target at once.
    void print();

  private:
    void save(const char* offeredName, const char* filter, const std::string& bytes);
    void deliver(const std::string& printed);

    CommandHost& host_;
    ClassifiedDiff diff_;
    QPlainTextEdit* report_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace tip::gui

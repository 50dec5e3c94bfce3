// Projects Meeting Criteria (frmShowFind): the count and the result lines of a search,
// maximised, with the printed report of the search (printed at once, or previewed and
// printed from the preview) and the listings of the found projects.
#pragma once

#include <QDialog>

#include "search/find_projects.h"
#include "storage/file_access.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tip::gui {

class CommandHost;
class ReportCommands;

class FindResultsWindow : public QDialog {
    Q_OBJECT

  public:
    FindResultsWindow(CommandHost& host, ReportCommands& reports, const FindCriteria& criteria,
                      const FindResults& results, QWidget* parent);

    // printFindResults: the report of the search to the current output target.
    void printFindResults();
    // The report of the search in the print preview; printed from there, those bytes go
    // to the current output target.
    void previewFindResults();
    // printFoundListings: Printer Setup for a listing of exactly the found projects.
    void printFoundListings();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void tellPrinted(const WriteStatus& status);

    CommandHost& host_;
    ReportCommands& reports_;
    FindCriteria criteria_;
    FindResults results_;
    QLabel* caption_ = nullptr;
    QLineEdit* matches_ = nullptr;
    QPlainTextEdit* found_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* listings_ = nullptr;
    QPushButton* exit_ = nullptr;
};

}  // namespace tip::gui

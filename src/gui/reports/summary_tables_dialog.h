// The Summary Tables dialog: a box for each report of a table run, with the captions
// of tables.lst, in two frames (for the TIP document and not for it); "All Tables for
// Document" ticks or clears the document's five at once. OK goes on to Printer Setup.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "reports/summary_tables.h"

class QCheckBox;

namespace tip::gui {

class SummaryTablesDialog : public QDialog {
    Q_OBJECT

  public:
    // `captions`: the lines of tables.lst. The dialog opens with nothing ticked and
    // fills `selection` as boxes are ticked.
    SummaryTablesDialog(const std::vector<std::string>& captions, TableSelection& selection,
                        QWidget* parent = nullptr);

  private:
    void tickDocumentTables(bool ticked);

    TableSelection& selection_;
    std::array<QCheckBox*, table_choice::Count + 1> choiceBoxes_{};  // by choice, 0 unused
};

}  // namespace tip::gui

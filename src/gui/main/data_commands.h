// The main window's commands on the data set as a whole: Save Data, Sort Projects, the
// funding utilities (Pack Funds, the shifts of funding and of the year headings), Check
// Data Integrity, and the display preferences (Confirm Each Edit, Fonts).
#pragma once

#include "editing/bulk_funding.h"

namespace tip::gui {

class MainWindow;
struct Workspace;

class DataCommands {
  public:
    explicit DataCommands(MainWindow& window);

    void saveData();
    void sort();
    void packFunds();
    void shiftFunding(ShiftDirection direction);
    void shiftYears(ShiftDirection direction);
    void checkDataIntegrity();
    void confirmEdits();
    void fonts();
    void showDataDirectory();

  private:
    MainWindow& window_;
    Workspace& workspace_;
};

}  // namespace tip::gui

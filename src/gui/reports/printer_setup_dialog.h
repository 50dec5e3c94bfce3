// The Printer Setup dialog, where every print job starts: the printer or the print
// file, the date and time on page headings, the decimals of the tables, whether the
// program ends when the job is done, and (for listings) the pages to print.
#pragma once

#include <QDialog>
#include <vector>

#include "model/settings.h"
#include "reports/page_selection.h"
#include "reports/print_setup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tip::gui {

class Prompter;

// The pages a listing prints: all, those listed, or from a start page on.
struct PageChoice {
    PageList pages;
    int startPage = 0;
};

class PrinterSetupDialog : public QDialog {
    Q_OBJECT

  public:
    // `job`: the dialog starts a job (Print) rather than only editing the settings
    // (OK); `listing`: the job is a listing, whose pages can be chosen.
    PrinterSetupDialog(PrintSettings& settings, std::optional<int>& printerChoice,
                       std::vector<InstalledPrinter> printers, bool job, bool listing,
                       PageChoice& pages, Prompter& prompter, QWidget* parent = nullptr);

    // Where the job goes once Print was pressed: "tip.out" or the chosen printer's port.
    const std::string& outputTarget() const { return outputTarget_; }

  private:
    void printToFile(bool ticked);
    void choosePrinterShown();
    // The device name of the printer the list shows; empty when it shows none.
    std::string shownPrinterName() const;
    void print();

    PrintSettings& settings_;
    std::optional<int>& printerChoice_;
    std::vector<InstalledPrinter> printers_;
    PageChoice& pages_;
    Prompter& prompter_;
    QCheckBox* toFile_ = nullptr;
    QComboBox* printerList_ = nullptr;
    std::optional<int> rememberedChoice_;
    std::string outputTarget_;
};

// The Specify Pages dialog: a start page, or a list of pages separated by commas.
class SpecifyPagesDialog : public QDialog {
    Q_OBJECT

  public:
    SpecifyPagesDialog(PrintSettings& settings, PageChoice& pages, Prompter& prompter,
                       QWidget* parent = nullptr);

  private:
    void confirm();

    PrintSettings& settings_;
    PageChoice& pages_;
    Prompter& prompter_;
    QLineEdit* startPage_ = nullptr;
    QLineEdit* individualPages_ = nullptr;
};

}  // namespace tip::gui

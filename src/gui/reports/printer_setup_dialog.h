// The Printer Setup dialog, where every print job starts: the printer, the print file
// or a PDF file, the date and time on page headings, the decimals of the tables,
// whether the program ends when the job is done, and (for listings) the pages to
// print. A job can be previewed from it before it prints.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/settings.h"
#include "reports/page_selection.h"
#include "reports/print_setup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tip::gui {

class Prompter;

// The pages a listing prints: all, those listed, or from a start page on.
struct PageChoice {
    PageList pages;
    int startPage = 0;
};

// Where jobs go as the dialog opens: the output target in force, and what the PDF
// file choice remembers.
struct OutputChoice {
    std::string target = "tip.out";
    std::filesystem::path pdfFile;  // the PDF file chosen last in this run; empty: none yet
    std::filesystem::path folder;   // where the file chooser offers a first PDF file
};

// Shows the job as it would print with the settings as they stand and to
// `outputTarget`, in front of `parent`; true when the user printed it from there.
using PreviewJob = std::function<bool(const std::string& outputTarget, QWidget* parent)>;

class PrinterSetupDialog : public QDialog {
    Q_OBJECT

  public:
    // `job`: the dialog starts a job (Print) rather than only editing the settings
    // (OK); `listing`: the job is a listing, whose pages can be chosen. A PDF file is
    // a target of its own: choosing it leaves the printer choice as it was.
    PrinterSetupDialog(PrintSettings& settings, std::optional<int>& printerChoice,
                       std::vector<InstalledPrinter> printers, const OutputChoice& output, bool job,
                       bool listing, PageChoice& pages, Prompter& prompter,
                       QWidget* parent = nullptr);

    // Offers Preview beside Print (a job only). When `preview` reports that the job
    // was printed from the preview, the dialog closes as after Print.
    void offerPreview(PreviewJob preview);

    // Where the job goes once Print was pressed: "tip.out", a PDF target, or the
    // chosen printer's port.
    const std::string& outputTarget() const { return outputTarget_; }
    // The PDF file chosen last, to be offered again; empty when none was.
    const std::filesystem::path& pdfFile() const { return pdfFile_; }
    // The PDF file picked in the file chooser while the dialog was open, whose
    // replacing the chooser confirmed; empty when none was.
    const std::filesystem::path& chosenPdfFile() const { return chosenPdfFile_; }

  private:
    QWidget* makePdfRow();
    void printToFile(bool ticked);
    void printToPdf(bool ticked);
    // The file chooser; false (nothing changed) when it was cancelled.
    bool askForPdfFile();
    void showPdfName();
    void choosePdfFile();
    void choosePrinterShown();
    // The device name of the printer the list shows; empty when it shows none.
    std::string shownPrinterName() const;
    // A chosen printer's target becomes its port, as the job will take it.
    void settleTarget();
    void print();
    void preview();

    PrintSettings& settings_;
    std::optional<int>& printerChoice_;
    std::vector<InstalledPrinter> printers_;
    PageChoice& pages_;
    Prompter& prompter_;
    QCheckBox* toFile_ = nullptr;
    QComboBox* printerList_ = nullptr;
    QCheckBox* toPdf_ = nullptr;
    QLabel* pdfName_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    std::optional<int> rememberedChoice_;
    std::string outputTarget_;
    std::filesystem::path pdfFile_;
    std::filesystem::path chosenPdfFile_;
    std::filesystem::path pdfFolder_;
    PreviewJob preview_;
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

/*
 * Lets the user choose where a print goes, how it looks and which pages it has. The dialog works
 * directly on the caller's settings, printer choice and page choice, while the target and the PDF
 * file are its own fields. Printer, print file and PDF file exclude one another: the two check
 * boxes clear each other quietly, and an empty printer choice stands for the print file. Print and
 * Preview both settle the target first and then accept the dialog, Preview only if its job says
 * so. The page dialog at the end fills in the page choice in the same direct way.
 */
#include "reports/printer_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/prompter.h"
#include "app/screen_text.h"
#include "reports/print_delivery.h"
#include "text/counted.h"

namespace tip::gui {
namespace {

QRadioButton* option(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QGroupBox* frame(QWidget* parent, const char* caption, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    // Adding a widget to the layout makes the box its parent. Radio buttons exclude one another
    // among children of the same parent, so this is what keeps the date, decimal and exit options
    // independent.
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

QString screenPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// Ticks or clears a box without running what a click on it does.
void setTickedQuietly(QCheckBox* box, bool ticked) {
    // With its signals blocked the box does not emit toggled, so printToFile() and printToPdf()
    // can clear each other's box without setting off the other's handler.
    QSignalBlocker quiet(box);
    box->setChecked(ticked);
}

constexpr int PdfNameWidth = 300;  // pixels; a longer path is shortened in the middle

}  // namespace

// The settings, the printer choice, the page choice and the prompter are held by reference and
// must outlive the dialog. Options are written to them as they are clicked, not when the dialog is
// accepted.
PrinterSetupDialog::PrinterSetupDialog(PrintSettings& settings, std::optional<int>& printerChoice,
                                       std::vector<InstalledPrinter> printers,
                                       const OutputChoice& output, bool job, bool listing,
                                       PageChoice& pages, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      printerChoice_(printerChoice),
      printers_(std::move(printers)),
      pages_(pages),
      prompter_(prompter),
      outputTarget_(outputTargetFor(printerChoice)),
      pdfFile_(output.pdfFile),
      pdfFolder_(output.folder) {
    setObjectName("frmToolsPrinter");
    setWindowTitle("Printer Setup");
    // Every opening starts with all pages from the first, so a page choice made for an earlier job
    // does not carry over.
    settings_.individualPages = false;
    settings_.startPageMode = PageStart::FirstPage;
    settings_.lastPageFormatted.reset();
    pages_ = PageChoice{};

    toFile_ = new QCheckBox("Print to File \"TIP.out\"", this);
    toFile_->setObjectName("chkPrinters");
    printerList_ = new QComboBox(this);
    printerList_->setObjectName("cmbPrinters");
    // The rows follow the order of printers_, because shownPrinterName() uses the row as an index
    // into it.
    for (const InstalledPrinter& printer : printers_)
        printerList_->addItem(toScreen(printer.name));
    QGroupBox* printerFrame = frame(this, "Printer", {toFile_, printerList_, makePdfRow()});

    QRadioButton* dateNo = option(this, "DateNo", "Don't Show Date or Time");
    QRadioButton* dateOnly = option(this, "DateOnly", "Show Date Only");
    QRadioButton* dateTime = option(this, "DateTimeYes", "Show Date and Time");
    QGroupBox* dateFrame = frame(this, "Date and Time", {dateNo, dateOnly, dateTime});
    QRadioButton* decimals0 = option(this, "Decimal0", "0 Places");
    QRadioButton* decimals3 = option(this, "Decimal3", "3 Places");
    QGroupBox* decimalFrame = frame(this, "Decimal Places", {decimals0, decimals3});
    QRadioButton* exitYes = option(this, "ExitYes", "Yes");
    QRadioButton* exitNo = option(this, "ExitNo", "No");
    QGroupBox* exitFrame = frame(this, "Exit Program When Done", {exitYes, exitNo});

    // The decimals belong to the tables' settings, changed only outside a print job.
    decimalFrame->setEnabled(!job);
    (settings_.exitsWhenDone() ? exitYes : exitNo)->setChecked(true);
    (settings_.wholeNumbers() ? decimals0 : decimals3)->setChecked(true);
    // The present option is ticked from code here. The handlers below listen to clicked, which
    // setChecked() does not emit, so showing the settings does not write them back.
    std::array<QRadioButton*, 3> dateOptions = {dateNo, dateOnly, dateTime};
    indexed(dateOptions, dateOption(settings_))->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        connect(indexed(dateOptions, i), &QRadioButton::clicked, this,
                [this, i] { chooseDateOption(settings_, i); });
    }
    connect(decimals0, &QRadioButton::clicked, this,
            [this] { settings_.decimalPlaces = DecimalPlaces::None; });
    connect(decimals3, &QRadioButton::clicked, this,
            [this] { settings_.decimalPlaces = DecimalPlaces::Three; });
    connect(exitNo, &QRadioButton::clicked, this,
            [this] { settings_.exitWhenDone = AfterPrinting::KeepRunning; });
    connect(exitYes, &QRadioButton::clicked, this,
            [this] { settings_.exitWhenDone = AfterPrinting::Exit; });

    auto* command1 = new QPushButton(job ? "Print" : "OK", this);
    command1->setObjectName("Command1");
    command1->setDefault(true);
    previewButton_ = new QPushButton("Pre&view", this);
    previewButton_->setObjectName("cmdPreview");
    // Stays hidden until offerPreview() supplies a job.
    previewButton_->setVisible(false);
    auto* command2 = new QPushButton("Cancel", this);
    command2->setObjectName("Command2");
    auto* pagesButton = new QPushButton("Specify Pages", this);
    pagesButton->setObjectName("Pages");
    pagesButton->setEnabled(listing);
    connect(command1, &QPushButton::clicked, this, &PrinterSetupDialog::print);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(pagesButton, &QPushButton::clicked, this, [this, command1] {
        SpecifyPagesDialog dialog(settings_, pages_, prompter_, this);
        if (dialog.exec() == QDialog::Accepted) command1->setFocus();
    });
    connect(previewButton_, &QPushButton::clicked, this, &PrinterSetupDialog::preview);
    // The boxes use toggled, unlike the radio buttons, so that ticking them from code runs the
    // handler too. The end of this constructor relies on that, so these connections must be made
    // before it.
    connect(toFile_, &QCheckBox::toggled, this, &PrinterSetupDialog::printToFile);
    connect(toPdf_, &QCheckBox::toggled, this, &PrinterSetupDialog::printToPdf);
    // activated answers the user's choice alone; setting the row from code does not emit it.
    connect(printerList_, &QComboBox::activated, this, &PrinterSetupDialog::choosePrinterShown);

    auto* options = new QHBoxLayout;
    for (QGroupBox* box : {dateFrame, decimalFrame, exitFrame})
        options->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {command1, previewButton_, command2, pagesButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // Printer choices count from 1 and rows from 0, so choice 2 selects row 1. No choice means the
    // print file.
    std::optional<int> opening =
        openingPrinterChoice(printerChoice_, static_cast<int>(printers_.size()));
    if (opening) {
        printerChoice_ = opening;
        printerList_->setCurrentIndex(*opening - 1);
    } else {
        // Runs printToFile(), which sets the target and disables the list.
        toFile_->setChecked(true);
    }
    if (isPdfTarget(output.target)) {
        // A file name handed over separately comes before the one in the target. Either way a name
        // should be in place before the box is ticked, since printToPdf() opens the file chooser
        // when there is none.
        if (pdfFile_.empty()) {
            pdfFile_ = pdfTargetFile(output.target);
            showPdfName();
        }
        toPdf_->setChecked(true);
    }
}

// The PDF file choice: its box, the file's name, and the button that chooses another.
QWidget* PrinterSetupDialog::makePdfRow() {
    // Called while the printer frame is built, and creates the PDF check box, so it must run
    // before the constructor connects that box.
    auto* row = new QWidget(this);
    toPdf_ = new QCheckBox("Print to &PDF File", row);
    toPdf_->setObjectName("chkPdf");
    pdfName_ = new QLabel(row);
    pdfName_->setObjectName("lblPdfFile");
    // The same width serves as the limit in showPdfName(), so the shortened name fits the label.
    pdfName_->setMinimumWidth(PdfNameWidth);
    auto* choose = new QPushButton("Choose &File...", row);
    choose->setObjectName("cmdPdfFile");
    // Keeps this button from taking over as the default from Command1 when it has the focus.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &PrinterSetupDialog::choosePdfFile);
    showPdfName();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toPdf_);
    layout->addWidget(pdfName_, 1);
    layout->addWidget(choose);
    return row;
}

// An empty job hides the button again. preview() calls the job without testing it and depends on
// the button being visible only when there is one.
void PrinterSetupDialog::offerPreview(PreviewJob preview) {
    preview_ = std::move(preview);
    previewButton_->setVisible(static_cast<bool>(preview_));
}

void PrinterSetupDialog::printToFile(bool ticked) {
    if (ticked) {
        setTickedQuietly(toPdf_, false);
        // The choice must be saved before the reset, as clearing the box puts it back: with
        // printer 2 chosen, ticking makes the choice empty and clearing makes it 2 again.
        rememberedChoice_ = printerChoice_;
        printerChoice_.reset();
        printerList_->setEnabled(false);
        outputTarget_ = "tip.out";
    } else {
        printerChoice_ = rememberedChoice_;
        printerList_->setEnabled(true);
        // With no printer chosen before, the printer the list shows is the one that
        // prints: clearing the tick must not leave the job going to the file.
        if (!printerChoice_ && printerList_->count() > 0) choosePrinterShown();
    }
}

// The printer choice stays as it was under a PDF file, so that printer.def never
// records the PDF file as a choice and clearing the box returns to the printer or the
// print file that was chosen before.
void PrinterSetupDialog::printToPdf(bool ticked) {
    if (ticked) {
        // A refused file chooser leaves the target, the printer list and the other box as they
        // were; just the tick is taken back, quietly, so that this method does not run again for
        // the clearing.
        if (pdfFile_.empty() && !askForPdfFile()) {
            setTickedQuietly(toPdf_, false);
            return;
        }
        setTickedQuietly(toFile_, false);
        printerList_->setEnabled(false);
        outputTarget_ = pdfTarget(pdfFile_);
    } else if (printerChoice_) {
        printerList_->setEnabled(true);
        outputTarget_ = outputTargetFor(printerChoice_);
    } else {
        // No printer choice means the print file was in force before, so its box is ticked again.
        // Quietly, because printToFile() would save the empty choice over the remembered printer.
        setTickedQuietly(toFile_, true);
        outputTarget_ = "tip.out";
    }
}

// Returns false when the user cancels, with the former file and its confirmation untouched. The
// chooser opens at the present file or, without one, at tip.pdf in the folder given.
bool PrinterSetupDialog::askForPdfFile() {
    std::filesystem::path offered = pdfFile_.empty() ? pdfFolder_ / "tip.pdf" : pdfFile_;
    std::optional<QString> chosen =
        prompter_.askSaveFile("PDF File", screenPath(offered), "PDF Files (*.pdf)");
    if (!chosen || chosen->isEmpty()) return false;
    QString name = *chosen;
    // The chooser confirmed replacing the file it returned, not one with a name made
    // longer here.
    bool confirmed = name.endsWith(".pdf", Qt::CaseInsensitive);
    // A reply of "report" becomes "report.pdf" and leaves chosenPdfFile_ empty, as nobody agreed
    // to replace that longer name. "Report.PDF" is kept as it is and counts as confirmed.
    if (!confirmed) name += ".pdf";
    pdfFile_ = QFile::encodeName(name).toStdString();
    chosenPdfFile_ = confirmed ? pdfFile_ : std::filesystem::path();
    showPdfName();
    return true;
}

void PrinterSetupDialog::showPdfName() {
    QString shown = screenPath(pdfFile_);
    // The middle is cut out so that the start of the path and the file name both stay readable;
    // the tool tip has the path in full.
    pdfName_->setText(pdfName_->fontMetrics().elidedText(shown, Qt::ElideMiddle, PdfNameWidth));
    pdfName_->setToolTip(shown);
}

void PrinterSetupDialog::choosePdfFile() {
    if (!askForPdfFile()) return;
    // Ticking a box that is already ticked emits no signal, so the target is set here directly.
    // Otherwise the tick runs printToPdf(), which finds the name just chosen and does not ask a
    // second time.
    if (toPdf_->isChecked()) {
        outputTarget_ = pdfTarget(pdfFile_);
    } else {
        toPdf_->setChecked(true);
    }
}

std::string PrinterSetupDialog::shownPrinterName() const {
    int shown = printerList_->currentIndex();
    // The current row is -1 when the list has no printers, which gives an empty name.
    return shown >= 0 ? indexed(printers_, shown).name : std::string();
}

void PrinterSetupDialog::choosePrinterShown() {
    // A result of 0 or less means no printer of that name, and the former choice then stands.
    if (int choice = printerChoiceNamed(printers_, shownPrinterName()); choice > 0)
        printerChoice_ = choice;
    outputTarget_ = outputTargetFor(printerChoice_);
}

// Must run before the target is used. For a printer, the port of the one the list shows replaces
// the target; if none is found, the target stays as it was. The print file, which has no printer
// choice, and the PDF file are left alone.
void PrinterSetupDialog::settleTarget() {
    if (printerChoice_ && !toPdf_->isChecked()) {
        if (auto port = portOfPrinterNamed(printers_, shownPrinterName()))
            outputTarget_ = portTarget(*port);
    }
}

void PrinterSetupDialog::print() {
    // Nothing is printed here: the dialog ends as accepted and the caller goes on from there.
    settleTarget();
    accept();
}

void PrinterSetupDialog::preview() {
    settleTarget();
    // The preview gets the settled target and this dialog as its parent. True ends the dialog just
    // as Print does; false keeps it open with the choices as they are.
    if (preview_(outputTarget_, this)) {
        accept();
        return;
    }
    // Back from the preview, as the window system may leave no window active.
    activateWindow();
    previewButton_->setFocus();
}

// Neither option is ticked at first, and both entry fields stay hidden until one is clicked. Each
// click sets its own page mode and clears the other, so that the two are not in force together.
SpecifyPagesDialog::SpecifyPagesDialog(PrintSettings& settings, PageChoice& pages,
                                       Prompter& prompter, QWidget* parent)
    : QDialog(parent), settings_(settings), pages_(pages), prompter_(prompter) {
    setObjectName("frmPages");
    setWindowTitle("Specify Pages");
    QRadioButton* start = option(this, "Start", "Start at Specific Page");
    QRadioButton* individual = option(this, "IndivYes", "Specify Individual Pages");
    auto* startLabel = new QLabel("Start at Page:", this);
    startPage_ = new QLineEdit(this);
    startPage_->setObjectName("StartPage");
    auto* pagesLabel = new QLabel("Enter page numbers separated by commas.", this);
    individualPages_ = new QLineEdit(this);
    individualPages_->setObjectName("IndPages");
    for (QWidget* w :
         std::initializer_list<QWidget*>{startLabel, startPage_, pagesLabel, individualPages_}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    connect(start, &QRadioButton::clicked, this, [this, startLabel, pagesLabel] {
        settings_.startPageMode = PageStart::ChosenPage;
        settings_.individualPages = false;
        for (QWidget* w : std::initializer_list<QWidget*>{pagesLabel, individualPages_}) {
            w->setVisible(false);
            w->setEnabled(false);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{startLabel, startPage_}) {
            w->setVisible(true);
            w->setEnabled(true);
        }
        // Proposes the page after the highest one in the page list: with 4 as the highest, 5 is
        // offered. Text already in the field is kept when the user switches back and forth between
        // the options.
        if (startPage_->text().isEmpty())
            startPage_->setText(QString::number(pages_.pages.highest + 1));
    });
    connect(individual, &QRadioButton::clicked, this, [this, startLabel, pagesLabel] {
        settings_.individualPages = true;
        settings_.startPageMode = PageStart::FirstPage;
        for (QWidget* w : std::initializer_list<QWidget*>{startLabel, startPage_}) {
            w->setVisible(false);
            w->setEnabled(false);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{pagesLabel, individualPages_}) {
            w->setVisible(true);
            w->setEnabled(true);
        }
        individualPages_->setFocus();
    });
    connect(individualPages_, &QLineEdit::returnPressed, this, &SpecifyPagesDialog::confirm);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    connect(ok, &QPushButton::clicked, this, &SpecifyPagesDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The options wrote their mode as they were clicked, so Cancel has to set both back to
        // printing from the first page.
        settings_.individualPages = false;
        settings_.startPageMode = PageStart::FirstPage;
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{start, individual, startLabel, startPage_,
                                                      pagesLabel, individualPages_}) {
        layout->addWidget(w);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Reads the field of the mode in force into the page choice. With neither mode chosen it accepts
// without changing anything.
void SpecifyPagesDialog::confirm() {
    if (settings_.individualPages) {
        // The list is parsed without a refusal here, unlike the start page below.
        pages_.pages = parsePageList(individualPages_->text().toStdString());
    } else if (settings_.startsAtChosenPage()) {
        std::optional<int> page = readPageNumber(startPage_->text().toStdString());
        if (!page) {
            prompter_.message(toScreen(StartPageRefusal));
            startPage_->setFocus();
            // A start page that cannot be read keeps the dialog open, with the focus in the field
            // for another try and the stored start page unchanged.
            return;
        }
        pages_.startPage = *page;
    }
    accept();
}

}  // namespace tip::gui

#include "reports/printer_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/prompter.h"
#include "app/screen_text.h"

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
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(PrintSettings& settings, std::optional<int>& printerChoice,
                                       std::vector<InstalledPrinter> printers, bool job,
                                       bool listing, PageChoice& pages, Prompter& prompter,
                                       QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      printerChoice_(printerChoice),
      printers_(std::move(printers)),
      pages_(pages),
      prompter_(prompter),
      outputTarget_(outputTargetFor(printerChoice)) {
    setObjectName("frmToolsPrinter");
    setWindowTitle("Printer Setup");
    settings_.individualPages = false;
    settings_.startPageMode = 0;
    pages_ = PageChoice{};

    toFile_ = new QCheckBox("Print to File \"TIP.out\"", this);
    toFile_->setObjectName("chkPrinters");
    printerList_ = new QComboBox(this);
    printerList_->setObjectName("cmbPrinters");
    for (const InstalledPrinter& printer : printers_)
        printerList_->addItem(toScreen(printer.name));
    QGroupBox* printerFrame = frame(this, "Printer", {toFile_, printerList_});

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
    (settings_.exitWhenDone == 1 ? exitYes : exitNo)->setChecked(true);
    (settings_.decimalPlaces == 3 ? decimals3 : decimals0)->setChecked(true);
    std::array<QRadioButton*, 3> dateOptions = {dateNo, dateOnly, dateTime};
    dateOptions[static_cast<std::size_t>(dateOption(settings_))]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        connect(dateOptions[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { chooseDateOption(settings_, i); });
    }
    connect(decimals0, &QRadioButton::clicked, this, [this] { settings_.decimalPlaces = 0; });
    connect(decimals3, &QRadioButton::clicked, this, [this] { settings_.decimalPlaces = 3; });
    connect(exitNo, &QRadioButton::clicked, this, [this] { settings_.exitWhenDone = 0; });
    connect(exitYes, &QRadioButton::clicked, this, [this] { settings_.exitWhenDone = 1; });

    auto* command1 = new QPushButton(job ? "Print" : "OK", this);
    command1->setObjectName("Command1");
    command1->setDefault(true);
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
    connect(toFile_, &QCheckBox::toggled, this, &PrinterSetupDialog::printToFile);
    connect(printerList_, &QComboBox::activated, this, &PrinterSetupDialog::choosePrinterShown);

    auto* options = new QHBoxLayout;
    for (QGroupBox* box : {dateFrame, decimalFrame, exitFrame})
        options->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {command1, command2, pagesButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addLayout(options);
    layout->addLayout(buttons);

    std::optional<int> opening =
        openingPrinterChoice(printerChoice_, static_cast<int>(printers_.size()));
    if (opening) {
        printerChoice_ = opening;
        printerList_->setCurrentIndex(*opening - 1);
    } else {
        toFile_->setChecked(true);
    }
}

void PrinterSetupDialog::printToFile(bool ticked) {
    if (ticked) {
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

std::string PrinterSetupDialog::shownPrinterName() const {
    int shown = printerList_->currentIndex();
    return shown >= 0 ? printers_[static_cast<std::size_t>(shown)].name : std::string();
}

void PrinterSetupDialog::choosePrinterShown() {
    if (int choice = printerChoiceNamed(printers_, shownPrinterName()); choice > 0)
        printerChoice_ = choice;
    outputTarget_ = outputTargetFor(printerChoice_);
}

void PrinterSetupDialog::print() {
    if (printerChoice_) {
        if (auto port = portOfPrinterNamed(printers_, shownPrinterName()))
            outputTarget_ = portTarget(*port);
    }
    accept();
}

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
        settings_.startPageMode = 1;
        settings_.individualPages = false;
        for (QWidget* w : std::initializer_list<QWidget*>{pagesLabel, individualPages_}) {
            w->setVisible(false);
            w->setEnabled(false);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{startLabel, startPage_}) {
            w->setVisible(true);
            w->setEnabled(true);
        }
        if (startPage_->text().isEmpty())
            startPage_->setText(QString::number(pages_.pages.highest + 1));
    });
    connect(individual, &QRadioButton::clicked, this, [this, startLabel, pagesLabel] {
        settings_.individualPages = true;
        settings_.startPageMode = 0;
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
        settings_.individualPages = false;
        settings_.startPageMode = 0;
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

void SpecifyPagesDialog::confirm() {
    if (settings_.individualPages) {
        pages_.pages = parsePageList(individualPages_->text().toStdString());
    } else if (settings_.startPageMode == 1) {
        std::optional<int> page = readPageNumber(startPage_->text().toStdString());
        if (!page) {
            prompter_.message(toScreen(StartPageRefusal));
            startPage_->setFocus();
            return;
        }
        pages_.startPage = *page;
    }
    accept();
}

}  // namespace tip::gui

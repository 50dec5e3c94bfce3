/*
 * Shows one finished comparison as read-only text and turns the same diff into other forms on
 * demand. The constructor takes the diff over and fills the window. The three save commands each
 * render diff_ afresh and pass the bytes to save, while preview and print render the printed form
 * and pass it to deliver. The prompter, the directories and the output target are fetched from the
 * host when a command runs, so the host must outlive the window.
 */
#include "exports/compare_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/command_host.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "exports/diff_report.h"
#include "reports/output_file_notice.h"
#include "reports/print_delivery.h"
#include "reports/print_preview_window.h"
#include "storage/file_access.h"

namespace tip::gui {

namespace {

// Said by deliver only when tellOutputFile has returned false, so it never follows a message about
// a file.
const char* const PrintoutSent = "The printout has been sent.";

// "Amendment: 2 projects, net change +3.200" for the line above the report.
QString classTotal(RevisionClass revisionClass, const ClassTotal& total) {
    // Only a count of exactly 1 drops the "s": a class without projects reads "0 projects", one
    // with a single project "1 project".
    return QString("%1: %2 project%3, net change %4")
        .arg(revisionClassName(revisionClass))
        .arg(total.projects)
        .arg(total.projects == 1 ? "" : "s")
        .arg(QString::fromStdString(signedThousandths(total.netChange)));
}

}  // namespace

// The diff is moved into diff_ before the body runs, so everything below must read diff_; the
// parameter has been emptied by then.
CompareWindow::CompareWindow(CommandHost& host, ClassifiedDiff report, const QString& earlierName,
                             QWidget* parent)
    : QDialog(parent), host_(host), diff_(std::move(report)) {
    setObjectName("frmCompare");
    setWindowTitle("Compare with Another Data Set");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* compared = new QLabel("The data set as edited, compared with " + earlierName, this);
    compared->setObjectName("lblCompared");
    // The classes and their totals at a glance; the report lists each project's class
    // with the rules that decided it.
    auto* classes =
        new QLabel(classTotal(RevisionClass::Amendment, diff_.amendments) + ";   " +
                       classTotal(RevisionClass::AdministrativeModification, diff_.modifications),
                   this);
    classes->setObjectName("lblClasses");
    report_ = new QPlainTextEdit(this);
    report_->setObjectName("txtReport");
    report_->setReadOnly(true);
    // Without wrapping, and with the fixed-width font set next, characters keep their places from
    // line to line; long lines scroll sideways instead.
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // CR LF becomes a plain LF for the text widget only; saveText passes on the text of
    // diffReportText with its own line ends.
    report_->setPlainText(toScreen(diffReportText(diff_)).replace("\r\n", "\n"));
    compared->setBuddy(report_);

    QPushButton* text = namedButton(this, "cmdSaveText", "Save as &Text...");
    QPushButton* csv = namedButton(this, "cmdSaveCsv", "Save as &CSV...");
    QPushButton* html = namedButton(this, "cmdSaveHtml", "Save as &HTML...");
    QPushButton* preview = namedButton(this, "cmdPreview", "Pre&view");
    QPushButton* print = namedButton(this, "cmdPrint", "&Print");
    close_ = namedButton(this, "cmdClose", "Close");
    connect(text, &QPushButton::clicked, this, &CompareWindow::saveText);
    connect(csv, &QPushButton::clicked, this, &CompareWindow::saveCsv);
    connect(html, &QPushButton::clicked, this, &CompareWindow::saveHtml);
    connect(preview, &QPushButton::clicked, this, &CompareWindow::preview);
    connect(print, &QPushButton::clicked, this, &CompareWindow::print);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // Enter is tied to Close from the start, not to a save or a printout.
    close_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(compared);
    layout->addWidget(classes);
    // The report alone has a stretch factor, so it takes the extra height when the window is
    // enlarged or maximized.
    layout->addWidget(report_, 1);
    layout->addLayout(buttonRow({text, csv, html, preview, print, close_}));
    resize(900, 640);
    report_->setFocus();  // the report scrolls by the keys; Tab reaches the buttons
}

void CompareWindow::saveText() {
    save("amendment.txt", "Text Files (*.txt)", diffReportText(diff_));
}

void CompareWindow::saveCsv() {
    save("amendment.csv", "CSV Files (*.csv)", diffReportCsv(diff_));
}

void CompareWindow::saveHtml() {
    save("amendment.htm", "Web Pages (*.htm *.html)", diffReportHtml(diff_));
}

// The file is offered in the program directory, where the other reports go, and is
// replaced whole or left as it was.
void CompareWindow::save(const char* offeredName, const char* filter, const std::string& bytes) {
    Workspace& w = host_.workspace();
    QString offered =
        QString::fromStdString((w.environment.programDirectory / offeredName).string());
    std::optional<QString> chosen =
        host_.prompter().askSaveFile("Save the Report", offered, filter);
    // A cancelled file choice ends here, with nothing written and no message.
    if (!chosen) return;
    WriteStatus status = replaceReportFile(std::filesystem::path(chosen->toStdString()), bytes);
    // Both outcomes are told: the chosen path after a success, the writer's own error text after a
    // failure.
    host_.prompter().message(status.ok() ? "The report was saved in " + *chosen + "."
                                         : QString::fromStdString(status.error));
}

void CompareWindow::preview() {
    // Rendered once and used twice, so what is delivered is exactly the text that was previewed.
    std::string printed = diffReportPrinted(diff_);
    PrintPreviewWindow window(printed, host_.workspace().outputTarget, this);
    // The preview only reports the user's decision by its result; the delivery happens here, after
    // its window has closed.
    if (window.exec() == QDialog::Accepted) deliver(printed);
    // Back from the preview, as the window system may leave no window active.
    activateWindow();
    close_->setFocus();
}

void CompareWindow::print() {
    deliver(diffReportPrinted(diff_));
}

// A printout into a file says which file; one sent to a printer, that it was sent.
void CompareWindow::deliver(const std::string& printed) {
    Workspace& w = host_.workspace();
    // Asked before anything is delivered; a refusal ends the command without a further message
    // from here.
    if (!mayWriteOutputFile(w.environment, w.outputTarget, host_.prompter())) return;
    WriteStatus status =
        deliverReport(w.environment, w.outputTarget, printed, {"Amendment Report", false});
    if (!status.ok()) {
        // Exactly one branch is taken: an error skips tellOutputFile, and a true result from
        // tellOutputFile means that no second message is needed.
        host_.prompter().message(QString::fromStdString(status.error));
    } else if (!tellOutputFile(w.environment, w.outputTarget, host_.prompter())) {
        host_.prompter().message(PrintoutSent);
    }
}

}  // namespace tip::gui

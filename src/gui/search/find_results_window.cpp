/*
 * Shows the outcome of a search in a read-only box and passes it on as a report written at once, a
 * report previewed first, or listings of the found projects. It keeps its own copies of the
 * criteria and results, and these are what the report calls receive. Both report paths ask
 * mayWriteOutputFile before writing and hand the status to tellPrinted. There is no layout:
 * resizeEvent places the children by hand, so a widget added here needs a place there as well.
 */
#include "search/find_results_window.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/command_host.h"
#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "reports/output_file_notice.h"
#include "reports/print_preview_window.h"
#include "reports/report_commands.h"

namespace tip::gui {

namespace {

const char* const PrintoutSent = "The printout has been sent.";
constexpr int FoundDesignPointSize = 10;

}  // namespace

FindResultsWindow::FindResultsWindow(CommandHost& host, ReportCommands& reports,
                                     const FindCriteria& criteria, const FindResults& results,
                                     QWidget* parent)
    : QDialog(parent), host_(host), reports_(reports), criteria_(criteria), results_(results) {
    setObjectName("frmShowFind");
    setWindowTitle("Projects Meeting Criteria");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    caption_ = new QLabel("Matches Found:", this);
    caption_->setObjectName("LabelMatches");
    matches_ = new QLineEdit(QString::fromStdString(matchCountText(results_.count())), this);
    matches_->setObjectName("ListMatches");
    matches_->setReadOnly(true);
    matches_->setFocusPolicy(Qt::NoFocus);
    caption_->setBuddy(matches_);

    found_ = new QPlainTextEdit(this);
    found_->setObjectName("Found");
    found_->setReadOnly(true);
    // Each result line stays on one row, however long; the horizontal bar reaches the rest.
    found_->setLineWrapMode(QPlainTextEdit::NoWrap);
    found_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    found_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box never keeps the focus: the keys that scroll it reach it from the window.
    found_->setFocusPolicy(Qt::NoFocus);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // An enlargement of 2 gives 12 points.
    fixed.setPointSize(FoundDesignPointSize + host_.workspace().fontEnlargement);
    found_->setFont(fixed);
    // Only the displayed copy gets plain line feeds; results_.text keeps its own line ends for the
    // report.
    found_->setPlainText(toScreen(results_.text).replace("\r\n", "\n"));

    print_ = namedButton(this, "PrintButton", "Print");
    preview_ = namedButton(this, "PreviewButton", "Pre&view");
    listings_ = namedButton(this, "ListingsButton", "Print Listings");
    exit_ = namedButton(this, "ExitButton", "Exit");
    // With no match there is nothing to print: no printout, and no listing.
    for (QPushButton* button : {print_, preview_, listings_})
        button->setEnabled(results_.count() > 0);
    connect(print_, &QPushButton::clicked, this, &FindResultsWindow::printFindResults);
    connect(preview_, &QPushButton::clicked, this, &FindResultsWindow::previewFindResults);
    connect(listings_, &QPushButton::clicked, this, &FindResultsWindow::printFoundListings);
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
    exit_->setDefault(true);

    installContextHelp(this);
    // The screen's size first, so that the window fills it also where no window
    // manager maximises it.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    exit_->setFocus();
}

// The top row holds the count and the buttons; the results box is 98 % of the
// window's width and ends 5 % of its height above the bottom.
void FindResultsWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int margin = w / 100;
    int x = margin;
    const int rowHeight = exit_->sizeHint().height();
    auto place = [&](QWidget* widget, int wide) {
        widget->setGeometry(x, margin, wide, rowHeight);
        x += wide + margin;
    };
    place(caption_, caption_->sizeHint().width());
    // The count box holds a few digits.
    place(matches_, matches_->fontMetrics().horizontalAdvance(QString(8, QChar('0'))) + 12);
    // Together with the margin that place() has already added, this leaves three margins between
    // the count and the first button.
    x += 2 * margin;
    for (QPushButton* button : {print_, preview_, listings_, exit_})
        place(button, button->sizeHint().width());
    // In a window of 1920 by 1080 the margin is 19. With a row 30 high the box starts at 68, is
    // 1881 wide and 958 high, and so ends at 1026, which is 95 % of 1080. In a very low window the
    // height would come out negative, hence the lower limit of 0.
    const int top = 2 * margin + rowHeight;
    found_->setGeometry(margin, top, w * 98 / 100, std::max(0, h * 95 / 100 - top));
}

void FindResultsWindow::keyPressEvent(QKeyEvent* event) {
    // The buttons make no use of these four keys, so they arrive here whichever button has the
    // focus.
    QScrollBar* vertical = found_->verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_PageDown:
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        case Qt::Key_PageUp:
            vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            return;
        case Qt::Key_Home:
            vertical->triggerAction(QAbstractSlider::SliderToMinimum);
            return;
        case Qt::Key_End:
            vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            return;
        default:
            // The rest must go on to QDialog, which handles Enter and Escape.
            QDialog::keyPressEvent(event);
    }
}

void FindResultsWindow::printFindResults() {
    Workspace& w = host_.workspace();
    // On a refusal nothing is written or reported from here, and the focus still returns to Exit.
    if (mayWriteOutputFile(w.environment, w.outputTarget, host_.prompter())) {
        tellPrinted(runFindReport(w.data, w.environment, criteria_, results_, w.outputTarget));
    }
    exit_->setFocus();
}

// A printout into a file says which file; one sent to a printer, that it was sent.
void FindResultsWindow::tellPrinted(const WriteStatus& status) {
    Workspace& w = host_.workspace();
    if (!status.ok()) {
        // The error has to be tested first: tellOutputFile would otherwise announce a file after a
        // failed write. Its result says whether it gave a message; if not, the printout went to a
        // printer.
        host_.prompter().message(QString::fromStdString(status.error));
    } else if (!tellOutputFile(w.environment, w.outputTarget, host_.prompter())) {
        host_.prompter().message(PrintoutSent);
    }
}

void FindResultsWindow::previewFindResults() {
    Workspace& w = host_.workspace();
    // Composed once, with a single reading of the clock, so the text delivered below is the very
    // one that was previewed. The call is qualified because the member printFindResults hides the
    // free function.
    std::string report = tip::printFindResults(w.data, criteria_, results_, w.environment.now());
    PrintPreviewWindow preview(report, w.outputTarget, this);
    // The question about the output file comes only after the preview is accepted; closing it
    // otherwise writes nothing.
    if (preview.exec() == QDialog::Accepted &&
        mayWriteOutputFile(w.environment, w.outputTarget, host_.prompter())) {
        tellPrinted(deliverFindReport(w.environment, w.outputTarget, report));
    }
    // Back from the preview, as the window system may leave no window active.
    activateWindow();
    exit_->setFocus();
}

void FindResultsWindow::printFoundListings() {
    // Only the TIP numbers are passed on; this path does not go through tellPrinted.
    reports_.foundListings(results_.tipNumbers);
    exit_->setFocus();
}

}  // namespace tip::gui

/*
 * Shows the pages of a print stream one at a time in a scrollable view, with buttons and keys to
 * turn pages, zoom and print. The stream is interpreted once, in the constructor; after that the
 * page index, the fit flag and the zoom decide what is seen. Actions change those fields, then
 * call showState() for the labels and buttons and render() for the picture. Both read the fields,
 * so the fields must be set first. Pressing Print merely ends the dialog as accepted, and the
 * sending is left to the caller.
 */
#include "reports/print_preview_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/page_renderer.h"
#include "reports/print_delivery.h"
#include "text/counted.h"

namespace tip::gui {

// The page as the renderer drew it, on white paper of the page's size, so that a page
// the renderer could not draw still shows as a sheet.
class PageCanvas : public QWidget {
  public:
    explicit PageCanvas(QWidget* parent) : QWidget(parent) {
        setObjectName("pagCanvas");
        setFocusPolicy(Qt::NoFocus);
    }

    // The paper size is in logical pixels, while the image may hold several device pixels for each
    // of them. The widget takes the paper's size, not the image's, so a null image still leaves a
    // white sheet with the right scroll ranges.
    void setPage(QImage image, QSize paperSize) {
        image_ = std::move(image);
        paper_ = paperSize;
        resize(paper_);
        update();
    }
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!image_.isNull()) painter.drawImage(QPointF(0, 0), image_);
    }

  private:
    QImage image_;
    QSize paper_;
};

namespace {

// The zoom steps of + and -, times the actual size.
constexpr std::array<double, 11> ZoomSteps = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                                              1.25, 1.5,  2.0, 3.0,  4.0};
// The grey border around the page when it is fitted into the window, pixels.
constexpr int FitMargin = 12;

// Without auto-default a button does not become the dialog's default when it gets the focus, so
// Enter does not press it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The PDF test comes first and the print file second, as any other target is taken to be a
// printer's name.
QString destinationText(const std::string& outputTarget) {
    if (isPdfTarget(outputTarget))
        return "Prints to the PDF file " + QFile::decodeName(pdfTargetFile(outputTarget).c_str());
    if (outputTarget == "tip.out") return "Prints to the print file TIP.out";
    return "Prints to the printer " + QString::fromStdString(outputTarget);
}

// The pages are interpreted before the body runs, because layOut() and the test for an empty job
// need the page count. The controls must exist before the shortcuts, the layout and showState()
// use them.
PrintPreviewWindow::PrintPreviewWindow(std::string_view stream, const std::string& outputTarget,
                                       QWidget* parent)
    : QDialog(parent), document_(interpretPrintStream(stream)) {
    setObjectName("frmPreview");
    setWindowTitle("Print Preview");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    makeControls(outputTarget);
    addShortcuts();
    layOut();
    if (pageCount() == 0) {
        view_->setVisible(false);
        notice_->setVisible(true);
        // The four page buttons are missing here because showState() disables them for an empty
        // job.
        for (QPushButton* b : {print_, fitButton_, actualSize_, zoomInButton_, zoomOutButton_})
            b->setEnabled(false);
        close_->setDefault(true);
    }
    // Print only when asked by name: Enter is no request to print (nor to close), and
    // the keys that page and zoom reach the page from here.
    close_->setFocus();
    if (QScreen* s = screen()) {
        // Multiplying before dividing keeps the integer result: a free area of 1920 by 1080 gives
        // a window of 1536 by 972.
        QRect available = s->availableGeometry();
        resize(available.width() * 4 / 5, available.height() * 9 / 10);
    }
    // The page is drawn as the window is shown and given its size.
    showState();
}

void PrintPreviewWindow::makeControls(const std::string& outputTarget) {
    print_ = button(this, "cmdPrint", "&Print");
    first_ = button(this, "cmdFirstPage", "Fi&rst");
    previous_ = button(this, "cmdPreviousPage", "Pre&vious");
    next_ = button(this, "cmdNextPage", "&Next");
    last_ = button(this, "cmdLastPage", "&Last");
    pageNumber_ = new QLabel(this);
    pageNumber_->setObjectName("lblPage");
    fitButton_ = button(this, "cmdZoomFit", "&Fit Page");
    actualSize_ = button(this, "cmdZoom100", "&100 %");
    zoomOutButton_ = button(this, "cmdZoomOut", "Zoom &Out");
    zoomInButton_ = button(this, "cmdZoomIn", "Zoom &In");
    zoomShown_ = new QLabel(this);
    zoomShown_->setObjectName("lblZoom");
    close_ = button(this, "cmdClose", "&Close");
    destination_ = new QLabel(destinationText(outputTarget), this);
    destination_->setObjectName("lblDestination");

    view_ = new QScrollArea(this);
    view_->setObjectName("pagView");
    view_->setAlignment(Qt::AlignCenter);
    view_->setBackgroundRole(QPalette::Dark);
    // The keys that page and scroll reach the view from the window.
    view_->setFocusPolicy(Qt::NoFocus);
    canvas_ = new PageCanvas(view_);
    view_->setWidget(canvas_);
    notice_ = new QLabel("This job prints no pages: there is nothing to show or print.", this);
    notice_->setObjectName("lblNoPages");
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setVisible(false);

    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    // This may ask for page 0, and Next for a page past the end; showPage() brings both back into
    // range.
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(shownPage() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(shownPage() + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(fitButton_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomToFit);
    connect(actualSize_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomToActualSize);
    connect(zoomInButton_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomIn);
    connect(zoomOutButton_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomOut);
}

// One row of buttons over the page; the labels keep their width as the numbers
// change, so that the buttons stay put.
void PrintPreviewWindow::layOut() {
    QFontMetrics metrics = pageNumber_->fontMetrics();
    // As many zeros as the page count has digits: 1250 pages reserve the width of "Page 0000 of
    // 0000", so a change from page 9 to page 10 moves no button.
    QString digits(QString::number(pageCount()).size(), QChar('0'));
    pageNumber_->setMinimumWidth(metrics.horizontalAdvance("Page " + digits + " of " + digits) +
                                 metrics.averageCharWidth());
    pageNumber_->setAlignment(Qt::AlignCenter);
    zoomShown_->setMinimumWidth(metrics.horizontalAdvance("0000 %"));
    zoomShown_->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    row->addWidget(print_);
    row->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageNumber_, next_, last_})
        row->addWidget(w);
    row->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{fitButton_, actualSize_, zoomOutButton_,
                                                      zoomShown_, zoomInButton_})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(destination_);
    layout->addWidget(view_, 1);
    layout->addWidget(notice_, 1);
}

void PrintPreviewWindow::addShortcuts() {
    // Each shortcut is a child of the window, which deletes it, and works while the window is
    // active, whichever control has the focus.
    auto on = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    on(QKeySequence(Qt::Key_PageDown), [this] { showPage(shownPage() + 1); });
    on(QKeySequence(Qt::Key_PageUp), [this] { showPage(shownPage() - 1); });
    on(QKeySequence(Qt::Key_Home), [this] { showPage(1); });
    on(QKeySequence(Qt::Key_End), [this] { showPage(pageCount()); });
    // The equal sign counts as plus because many keyboards have both on one key, and plus would
    // need Shift.
    for (QKeySequence keys :
         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
          QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        on(keys, [this] { zoomIn(); });
    for (QKeySequence keys : {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)})
        on(keys, [this] { zoomOut(); });
    on(QKeySequence(Qt::Key_Up), [this] { scrollBy(Qt::Vertical, -1); });
    on(QKeySequence(Qt::Key_Down), [this] { scrollBy(Qt::Vertical, 1); });
    on(QKeySequence(Qt::Key_Left), [this] { scrollBy(Qt::Horizontal, -1); });
    on(QKeySequence(Qt::Key_Right), [this] { scrollBy(Qt::Horizontal, 1); });
    // Going through the button gives the key the same ending as a click, and an empty job, whose
    // button is disabled, cannot be accepted this way.
    on(QKeySequence::Print, [this] {
        if (print_->isEnabled()) print_->click();
    });
}

// A point is 1/72 inch, so a screen of 96 logical DPI gives 96 / 72, about 1.33 pixels to a point.
double PrintPreviewWindow::actualSizeScale() const {
    return logicalDpiX() / 72.0;
}

// At a chosen zoom the scale is that zoom times the actual size. When fitted, it is the smaller of
// the ratios for width and height, so that the whole page shows. A page of 612 by 792 points in a
// viewport of 824 by 816 pixels has 800 by 792 left inside the margins; the height decides and the
// scale is 1.0.
double PrintPreviewWindow::pixelsPerPoint() const {
    if (!fit_ || pageCount() == 0) return zoom_ * actualSizeScale();
    const PrintedPage& page = indexed(document_.pages, shown_);
    // The maximum viewport size leaves scroll bars out of account, so the fit does not depend on
    // whether bars happen to be showing.
    QSize room = view_->maximumViewportSize() - QSize(2 * FitMargin, 2 * FitMargin);
    double scale = std::min(room.width() / page.width, room.height() / page.height);
    // A window smaller than its margins would give a scale of zero or less; the floor keeps the
    // page drawable.
    return std::max(scale, 0.05);
}

void PrintPreviewWindow::showPage(int page) {
    if (pageCount() == 0) return;
    // The page count was tested first because clamp() needs a lower bound that is not above the
    // upper one. Of 5 pages, a request for page 6 gives index 4; if that page is already shown,
    // nothing is redrawn and the scroll position stays.
    int index = std::clamp(page, 1, pageCount()) - 1;
    if (index == shown_) return;
    shown_ = index;
    showState();
    render();
    // A new page starts at its top; the horizontal position is kept, which helps when reading one
    // column over several pages.
    view_->verticalScrollBar()->setValue(0);
}

void PrintPreviewWindow::zoomToFit() {
    fit_ = true;
    showState();
    render();
}

void PrintPreviewWindow::zoomToActualSize() {
    setZoom(1.0);
}

// From the scale shown, fitted or not, to the next step in or out.
void PrintPreviewWindow::zoomIn() {
    // The step is sought from the scale in force, so zooming continues from a fitted page too: at
    // 0.6 the next step in is 0.67. The small tolerance keeps a rounding difference from finding
    // the present step again. At the largest step or beyond, nothing changes.
    double now = pixelsPerPoint() / actualSizeScale();
    auto step = std::find_if(ZoomSteps.begin(), ZoomSteps.end(),
                             [now](double z) { return z > now * 1.001; });
    if (step != ZoomSteps.end()) setZoom(*step);
}

void PrintPreviewWindow::zoomOut() {
    double now = pixelsPerPoint() / actualSizeScale();
    // Searching backwards finds the largest step below the present scale: from 0.6 it is 0.5. A
    // page fitted at less than 0.25 has no step below it and stays fitted.
    auto step = std::find_if(ZoomSteps.rbegin(), ZoomSteps.rend(),
                             [now](double z) { return z < now * 0.999; });
    if (step != ZoomSteps.rend()) setZoom(*step);
}

// The part of the page in the middle of the view stays there as the zoom changes.
void PrintPreviewWindow::setZoom(double zoom) {
    if (pageCount() == 0) return;
    // The middle must be read before render() resizes the canvas, as the scroll ranges change with
    // it.
    QScrollBar* bars[] = {view_->horizontalScrollBar(), view_->verticalScrollBar()};
    double middle[2];
    for (int k = 0; k < 2; ++k) {
        QScrollBar* bar = bars[k];
        // A bar's maximum plus its page step is the length of the whole content. With maximum 600,
        // page step 400 and value 100, the middle lies at (100 + 200) / 1000 = 0.3. If the zoom
        // doubles the length to 2000, the new value is 0.3 * 2000 - 200 = 400.
        int length = bar->maximum() + bar->pageStep();
        middle[k] = length > 0 ? (bar->value() + bar->pageStep() / 2.0) / length : 0.5;
    }
    fit_ = false;
    zoom_ = zoom;
    showState();
    render();
    for (int k = 0; k < 2; ++k) {
        QScrollBar* bar = bars[k];
        // setValue() keeps the result within the new range, so a page that now fits the view
        // simply ends at 0.
        bar->setValue(static_cast<int>(
            std::lround(middle[k] * (bar->maximum() + bar->pageStep()) - bar->pageStep() / 2.0)));
    }
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A chosen zoom does not depend on the window's size, so the picture drawn before still holds.
    if (fit_) render();
}

void PrintPreviewWindow::render() {
    if (pageCount() == 0) return;
    const PrintedPage& page = indexed(document_.pages, shown_);
    const double scale = pixelsPerPoint();
    // Drawn at the screen's own pixels, so that text stays sharp where a logical pixel
    // is several.
    const double ratio = devicePixelRatioF();
    // With a scale of 1.5 and a device ratio of 2, a page 612 points wide is drawn 1836 pixels
    // wide and, once the ratio is set on the image, takes up 918 logical pixels.
    QImage image = renderPageImage(page, scale * ratio);
    image.setDevicePixelRatio(ratio);
    // Rounding up keeps a last, partly covered pixel row or column on the paper.
    canvas_->setPage(std::move(image), QSize(static_cast<int>(std::ceil(page.width * scale)),
                                             static_cast<int>(std::ceil(page.height * scale))));
    // The percentage is relative to the actual size, so at 96 DPI a scale of 2 pixels to a point
    // reads 150 %.
    zoomShown_->setText(QString("%1 %").arg(std::lround(100 * scale / actualSizeScale())));
}

void PrintPreviewWindow::showState() {
    if (pageCount() == 0) {
        pageNumber_->setText("No pages");
        for (QPushButton* b : {first_, previous_, next_, last_})
            b->setEnabled(false);
        return;
    }
    pageNumber_->setText(QString("Page %1 of %2").arg(shownPage()).arg(pageCount()));
    first_->setEnabled(shown_ > 0);
    previous_->setEnabled(shown_ > 0);
    next_->setEnabled(shownPage() < pageCount());
    last_->setEnabled(shownPage() < pageCount());
    // Fitting is offered only while a chosen zoom is in force; setZoom() and zoomToFit() call this
    // after they change the flag.
    fitButton_->setEnabled(!fit_);
}

void PrintPreviewWindow::scrollBy(Qt::Orientation orientation, int steps) {
    QScrollBar* bar =
        orientation == Qt::Vertical ? view_->verticalScrollBar() : view_->horizontalScrollBar();
    // Negative steps go up or left. The bar itself stops at its ends.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

}  // namespace tip::gui

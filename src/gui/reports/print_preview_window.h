// The print preview (frmPreview): the pages of a print stream as the printer lays them
// out (interpretPrintStream), one at a time, drawn by the page renderer at the zoom
// chosen, with Print to send that very stream on. Only the page shown is drawn, so a
// listing of a thousand pages opens at once.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <string_view>

#include "print/page_model.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace tip::gui {

class PageCanvas;

// Where Print sends a job, in words: the print file, a PDF file or a printer's queue.
QString destinationText(const std::string& outputTarget);

class PrintPreviewWindow : public QDialog {
    Q_OBJECT

  public:
    // The pages of `stream`, the first shown whole in the window; `outputTarget` is
    // where Print sends it. exec() returns Accepted when the user pressed Print,
    // Rejected when the preview was closed. The stream is read, not kept.
    PrintPreviewWindow(std::string_view stream, const std::string& outputTarget,
                       QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    // The page shown, from 1; 0 when the job has no page.
    int shownPage() const { return pageCount() > 0 ? shown_ + 1 : 0; }
    // The scale the page is drawn at: pixels (logical) to a point.
    double pixelsPerPoint() const;
    // The scale at which a point is a point on the screen: its logical DPI over 72.
    double actualSizeScale() const;
    bool fitsWindow() const { return fit_; }

    // Shows page `page` (from 1), kept within the pages there are.
    void showPage(int page);
    // The whole page in the window, also as the window changes size.
    void zoomToFit();
    // A point of the page is a point on the screen (100 %).
    void zoomToActualSize();
    void zoomIn();
    void zoomOut();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void makeControls(const std::string& outputTarget);
    void layOut();
    void addShortcuts();
    void setZoom(double zoom);
    // The page shown drawn again, at the scale in force.
    void render();
    void showState();
    void scrollBy(Qt::Orientation orientation, int steps);

    PrintedDocument document_;
    int shown_ = 0;      // index of the page shown
    bool fit_ = true;    // the zoom follows the window's size
    double zoom_ = 1.0;  // times the actual size, when it does not
    QScrollArea* view_ = nullptr;
    PageCanvas* canvas_ = nullptr;
    QLabel* pageNumber_ = nullptr;
    QLabel* zoomShown_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* destination_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* fitButton_ = nullptr;
    QPushButton* actualSize_ = nullptr;
    QPushButton* zoomInButton_ = nullptr;
    QPushButton* zoomOutButton_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace tip::gui

// The Screen Adjustments dialog frmScreen: how the project description is shown
// (printer format, enlarged, largest) and the size of the funding grid's amount font.
// Apply sets both on the main window and leaves the dialog open; Exit closes it.
#pragma once

#include <QDialog>

#include "screen/screen_geometry.h"

class QPushButton;
class QRadioButton;

namespace tip::gui {

class ScreenLayout;

class ScreenDialog : public QDialog {
    Q_OBJECT

  public:
    // `layout` must outlive the dialog.
    explicit ScreenDialog(ScreenLayout& layout, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void apply();
    DescriptionMode chosenMode() const;

    ScreenLayout& layout_;
    AmountFontIncrement increment_;
    QRadioButton* printer_;
    QRadioButton* enlarged_;
    QRadioButton* largest_;
    QRadioButton* decrease_;
    QRadioButton* increase_;
    QPushButton* apply_;
    QPushButton* exit_;
};

}  // namespace tip::gui

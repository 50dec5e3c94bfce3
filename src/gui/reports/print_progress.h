// The small window shown while a listing prints: frmTellPrt "Print Project Listings"
// with "Printing Page:", or, when only some pages print, frmTellFrm "Printing Selected
// Pages", whose label tells whether the page in progress prints or is only formatted.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tip::gui {

class PrintProgress : public QWidget {
    Q_OBJECT

  public:
    PrintProgress(bool selectedPages, QWidget* parent = nullptr);

    // Shows the page in progress as three spaces and its number, and lets pending
    // window events run.
    void page(int number, bool printed);

  private:
    bool selectedPages_;
    QLabel* label_ = nullptr;
    QLineEdit* number_ = nullptr;
};

}  // namespace tip::gui

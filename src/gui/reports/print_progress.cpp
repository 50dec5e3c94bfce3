/*
 * Shows the number of the page in progress while a listing prints. The mode given to the
 * constructor fixes the title and first label; the printing code then calls page() as it goes
 * along.
 */
#include "reports/print_progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tip::gui {

// The window hints ask for a title bar without the usual close button.
PrintProgress::PrintProgress(bool selectedPages, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      selectedPages_(selectedPages) {
    setObjectName(selectedPages ? "frmTellFrm" : "frmTellPrt");
    setWindowTitle(selectedPages ? "Printing Selected Pages" : "Print Project Listings");
    label_ = new QLabel(selectedPages ? "Formatting Page:" : "Printing Page:", this);
    number_ = new QLineEdit(this);
    number_->setObjectName("Text1");
    number_->setReadOnly(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(number_);
}

void PrintProgress::page(int number, bool printed) {
    if (selectedPages_) label_->setText(printed ? " Printing Page: " : "Formatting Page:");
    number_->setText("   " + QString::number(number));
    // The printing code keeps the event loop waiting, so the new number is painted from here.
    // Other pending events, user input included, are handled inside this call too.
    QCoreApplication::processEvents();
}

}  // namespace tip::gui

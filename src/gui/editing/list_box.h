// A list box whose pop-up list stays out of its enabled changes until the list is
// first opened. Qt builds a box's pop-up list (a window of some ten widgets) as the
// box is set up, and enabling or disabling the box goes through every widget of it,
// shown or not. The project editor enables and disables its TIP number and type
// boxes and the funding grid's 64 boxes as each project is shown, and the hidden
// lists took most of that time. A hidden list is never seen, so keeping it disabled
// until it first opens changes nothing the user sees.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>

namespace tip::gui {

class ListBox : public QComboBox {
  public:
    explicit ListBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    // Keeps the pop-up list out of the box's enabled changes; call it once the box
    // is set up (made editable or not).
    void holdListDisabled() { popupList()->setEnabled(false); }

    // The list follows the box from its first opening on.
    void showPopup() override {
        popupList()->setEnabled(true);
        QComboBox::showPopup();
    }

  private:
    QWidget* popupList() const { return view()->window(); }
};

}  // namespace tip::gui

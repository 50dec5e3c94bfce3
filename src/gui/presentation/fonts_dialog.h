// The Fonts dialog: whether the fund-source, amount and phase boxes of the funding
// grid show their text in bold, for the current run only. OK takes the three choices
// and emits applied(); while open, the dialog keeps itself in front of the main window,
// except while the help window is open.
#pragma once

#include <QDialog>

#include "model/settings.h"

class QComboBox;

namespace tip::gui {

class FontsDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows the three styles of `styles`; a style other than "Regular" or "Bold" shows
    // as "Regular". OK writes the shown styles back into `styles`.
    explicit FontsDialog(tip::FontStyles& styles, QWidget* parent = nullptr);

  signals:
    // Emitted by OK once the new styles are in place, before the dialog closes.
    void applied();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyAndClose();

    tip::FontStyles& styles_;
    QComboBox* fundSource_;
    QComboBox* amount_;
    QComboBox* phase_;
};

}  // namespace tip::gui

// The Confirm Edits dialog: whether the editor asks before keeping or abandoning the
// edits of a project. A choice takes effect as soon as it is clicked; OK writes it to
// confirm.def in the data directory and closes, and there is no Cancel.
#pragma once

#include <QDialog>
#include <filesystem>

#include "model/settings.h"

class QRadioButton;

namespace tip::gui {

class Prompter;

class ConfirmEditsDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows `settings.confirmEdits` (1 Yes, 0 No) and changes it in place when an
    // option is clicked. A failure to write confirm.def is shown through `prompter`.
    ConfirmEditsDialog(tip::Settings& settings, const std::filesystem::path& dataDirectory,
                       Prompter& prompter, QWidget* parent = nullptr);

  private:
    void writeAndClose();

    tip::Settings& settings_;
    std::filesystem::path dataDirectory_;
    Prompter& prompter_;
};

}  // namespace tip::gui

// The project description box of the main window: its label, the box itself, and the
// hint pane that the label shows. It applies the box's own rules as the user types
// (a key that would need more lines than a description may have is refused, as is a
// character the data files cannot hold) and counts the changes in the edit session;
// the label's menu switches between the printer's format and a larger font.
#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "editing/edit_session.h"

class QLabel;
class QPlainTextEdit;

namespace tip::gui {

class Prompter;

class DescriptionBox : public QWidget {
    Q_OBJECT

  public:
    DescriptionBox(EditSession& session, Prompter& prompter, QWidget* parent = nullptr);

    // The box's text as the data files hold it (CR LF between lines).
    std::string bytes() const;
    // Shows `text` without counting it as a change.
    void setText(const QString& text);
    // The label and the box, enabled while a project is shown.
    void setControlsEnabled(bool enabled);
    // The hints come from the help files of this directory, once a data set is read.
    void setHintDirectory(const std::filesystem::path& directory) { hintDirectory_ = directory; }
    void hideHint();

  signals:
    // Focus entered or left the box: Enter breaks lines inside it, and commits outside.
    void focusEntered();
    void focusLeft();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void changed();
    void showFonts(const QPoint& where);
    void showHint();

    EditSession& session_;
    Prompter& prompter_;
    std::optional<std::filesystem::path> hintDirectory_;
    bool settingText_ = false;
    QString textBeforeKey_;
    QLabel* label_ = nullptr;
    QPlainTextEdit* hint_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace tip::gui

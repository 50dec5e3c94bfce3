// The project description box of the main window: its label, the box itself, and the
// hint pane that the label shows. It applies the box's own rules as the user types
// (a key that would need more lines than a description may have is refused, as is a
// character the data files cannot hold) and counts the changes in the edit session;
// the label's menu switches between the printer's format and a larger font.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "editing/edit_session.h"
#include "screen/screen_geometry.h"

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

    QLabel* label() const { return label_; }
    QPlainTextEdit* textBox() const { return text_; }
    // The box's font size in points, as its mode sets it (10, 12 or 15), whatever the
    // enlargement of the full-screen layout adds.
    double points() const;
    // The width of the printer format: a printed line of the description whole, in
    // the design font, and in the font the enlargement gives.
    int designWidth() const { return designWidth_; }
    int printerWidth() const;
    // The full-screen layout's addition to the box's font, in points (0 in the normal
    // layout): the box keeps its mode and grows with the labels around it.
    void setEnlargement(int points);
    // Where the box may stand: the width it has when enlarged, and the centring
    // between the PIN box and the OK button, both worked out by the window.
    void setPlacement(std::function<int()> enlargedWidth, std::function<void()> centre);
    // setDescriptionMode: the box's font and width for `mode`, then centred; the font
    // left for the printer format is remembered to return to.
    void setDescriptionMode(DescriptionMode mode);
    // The mode's width again, after the room beside the box changed.
    void refitWidth();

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
    int hintHeight(const QString& text, int width) const;
    void chooseFromMenu();
    // The mode's font and width, then the box centred.
    void applyMode();

    EditSession& session_;
    Prompter& prompter_;
    std::optional<std::filesystem::path> hintDirectory_;
    bool settingText_ = false;
    QString textBeforeKey_;
    QLabel* label_ = nullptr;
    QPlainTextEdit* hint_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    int designWidth_ = 0;
    DescriptionMode mode_ = DescriptionMode::PrinterFormat;
    int enlargement_ = 0;
    std::optional<double> pointsBefore_;  // the size left for the printer format
    std::function<int()> enlargedWidth_;
    std::function<void()> centre_;
};

}  // namespace tip::gui

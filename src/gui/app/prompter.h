// Every message box, question, file chooser and beep of the editor goes through a
// Prompter: Qt's boxes in the program, a scripted prompter in tests, which records the
// texts and answers from a queue.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tip::gui {

enum class Answer { Ok, Yes, No, Cancel };

class Prompter {
  public:
    virtual ~Prompter() = default;

    // A message with an OK button.
    virtual void message(const QString& text) = 0;
    // A question with Yes and No.
    virtual Answer askYesNo(const QString& text) = 0;
    // A question with Yes, No and Cancel.
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // An input box, offering `defaultText`: the text typed, or nothing when it was
    // cancelled.
    virtual std::optional<QString> askText(const QString& prompt, const QString& defaultText) = 0;
    // A file chooser for a file to write, titled `caption`, offering `offered` (a path)
    // and showing the files that `filter` ("PDF Files (*.pdf)") names: the path chosen,
    // or nothing when it was cancelled. Replacing a file that exists is confirmed there.
    virtual std::optional<QString> askSaveFile(const QString& caption, const QString& offered,
                                               const QString& filter) = 0;
    // A chooser of a directory, titled `caption`, starting at `offered`: the directory
    // chosen, or nothing when it was cancelled.
    virtual std::optional<QString> askDirectory(const QString& caption, const QString& offered) = 0;
    // The system beep.
    virtual void beep() = 0;
};

// Qt's message boxes, titled "TIP", in front of `parent`.
class BoxPrompter : public Prompter {
  public:
    explicit BoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    Answer askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    std::optional<QString> askText(const QString& prompt, const QString& defaultText) override;
    std::optional<QString> askSaveFile(const QString& caption, const QString& offered,
                                       const QString& filter) override;
    std::optional<QString> askDirectory(const QString& caption, const QString& offered) override;
    void beep() override;

  private:
    QWidget* parent_;
};

}  // namespace tip::gui

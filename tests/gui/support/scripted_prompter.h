// The prompter of the GUI tests: every message box and question the window shows must
// have been expected, in order and letter for letter; questions take the queued
// answers. Anything unexpected is recorded, and verify() reports it.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "app/prompter.h"

namespace tip::gui::test {

class ScriptedPrompter : public Prompter {
  public:
    void expectMessage(const QString& text) {
        expected_.push_back({Kind::Message, text, Answer::Ok});
    }
    void expectYesNo(const QString& text, Answer answer) {
        expected_.push_back({Kind::YesNo, text, answer});
    }
    void expectYesNoCancel(const QString& text, Answer answer) {
        expected_.push_back({Kind::YesNoCancel, text, answer});
    }

    // An input box answered with `typed`, or cancelled when it is nothing.
    void expectInput(const QString& prompt, std::optional<QString> typed) {
        expected_.push_back({Kind::Input, prompt, Answer::Ok, std::move(typed)});
    }

    // A file chooser titled `caption`, answered with the path `chosen`, or cancelled
    // when it is nothing.
    void expectSaveFile(const QString& caption, std::optional<QString> chosen) {
        expected_.push_back({Kind::SaveFile, caption, Answer::Ok, std::move(chosen)});
    }

    // A directory chooser titled `caption`, answered with `chosen`, or cancelled when it
    // is nothing.
    void expectDirectory(const QString& caption, std::optional<QString> chosen) {
        expected_.push_back({Kind::Directory, caption, Answer::Ok, std::move(chosen)});
    }

    void message(const QString& text) override { take(Kind::Message, text); }
    std::optional<QString> askText(const QString& prompt, const QString& defaultText) override {
        offeredTexts << defaultText;
        bool matched = !expected_.empty() && expected_.front().kind == Kind::Input;
        std::optional<QString> typed = matched ? expected_.front().typed : std::nullopt;
        take(Kind::Input, prompt);
        return typed;
    }
    std::optional<QString> askSaveFile(const QString& caption, const QString& offered,
                                       const QString& filter) override {
        offeredFiles << offered;
        offeredFilters << filter;
        bool matched = !expected_.empty() && expected_.front().kind == Kind::SaveFile;
        std::optional<QString> chosen = matched ? expected_.front().typed : std::nullopt;
        take(Kind::SaveFile, caption);
        return chosen;
    }
    std::optional<QString> askDirectory(const QString& caption, const QString& offered) override {
        offeredFiles << offered;
        bool matched = !expected_.empty() && expected_.front().kind == Kind::Directory;
        std::optional<QString> chosen = matched ? expected_.front().typed : std::nullopt;
        take(Kind::Directory, caption);
        return chosen;
    }
    Answer askYesNo(const QString& text) override { return take(Kind::YesNo, text); }
    Answer askYesNoCancel(const QString& text) override { return take(Kind::YesNoCancel, text); }
    void beep() override { ++beeps; }

    // Empty when every expected box was shown and nothing else; else what went wrong.
    QString problems() const {
        QStringList all = problems_;
        for (const Expectation& e : expected_)
            all << "expected but not shown: " + e.text;
        return all.join('\n');
    }
    bool verify() const { return problems().isEmpty(); }

    QStringList shown;           // every text shown, in order
    QStringList offeredTexts;    // the text each input box offered
    QStringList offeredFiles;    // the path each file or directory chooser offered
    QStringList offeredFilters;  // the filter of each file chooser
    int beeps = 0;
    // Runs as each box is shown, so that a test can do what a real box does to the
    // window (take the activation from it).
    std::function<void()> whileShown;

  private:
    enum class Kind { Message, YesNo, YesNoCancel, Input, SaveFile, Directory };
    struct Expectation {
        Kind kind;
        QString text;
        Answer answer;
        std::optional<QString> typed = std::nullopt;  // an input box's text, a chosen file
    };

    Answer take(Kind kind, const QString& text) {
        shown << text;
        if (whileShown) whileShown();
        if (expected_.empty()) {
            problems_ << "unexpected: " + text;
            return kind == Kind::Message ? Answer::Ok : Answer::No;
        }
        Expectation next = expected_.front();
        expected_.pop_front();
        if (next.kind != kind || next.text != text) {
            problems_ << "expected: " + next.text + "\n     got: " + text;
        }
        return next.answer;
    }

    std::deque<Expectation> expected_;
    QStringList problems_;
};

}  // namespace tip::gui::test

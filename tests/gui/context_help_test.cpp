// Context help driven with the mouse on the basic fixture: a label opens its topic on
// any button, a button on the right button only, a Help button on a click; a topic
// without relevance disables the relevance box; a missing help file is told in the
// window; the help window stays usable over a modal dialog and outlives it; the Fonts
// dialog lets it keep the focus; Help > Context Sensitive Help answers by menu state.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/help_window.h"
#include "gui/support/fixture_window.h"
#include "presentation/fonts_dialog.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;

namespace {

// What the help window shows.
struct Shown {
    QString caption;
    QString howTo;
    QString relevance;
    bool relevanceEnabled = false;
};

Shown shownBy(HelpWindow* help) {
    auto* relevance = child<QPlainTextEdit>(help, "Text2");
    return {help->windowTitle(), child<QPlainTextEdit>(help, "Text1")->toPlainText(),
            relevance->toPlainText(),
            relevance->isEnabled() && child<QLabel>(help, "Label2")->isEnabled()};
}

void releaseOver(QWidget* control, Qt::MouseButton button) {
    QTest::mouseRelease(control, button, {}, control->rect().center());
}

}  // namespace

class ContextHelpTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    // The basic fixture with the help files of the tests: list.hlp marks a paragraph
    // and a forced line end; division.hlp and years.hlp explain their fields.
    bool openWithHelpFiles() {
        return openWindow(nullptr, [this] {
            std::filesystem::path data = tmp_->path() / "data";
            tip::test::writeFile(data / "list.hlp",
                                 tip::test::crlf({"Choose an entry ", "from the list.", "",
                                                  "Then click OK.\x1b", "Done."}));
            tip::test::writeFile(data / "division.hlp", "Divisions group projects.\r\n");
            tip::test::writeFile(data / "okedit.hlp", "OK keeps the edit.\r\n");
            tip::test::writeFile(data / "yearsed.hlp", "Type the amount.\r\n");
            tip::test::writeFile(data / "years.hlp", "Each column is a year.\r\n");
            tip::test::writeFile(data / "subset.hlp", "Double-click a project.\r\n");
        });
    }
    HelpWindow* help() { return helpDeskFor(window_.get())->window(); }
    bool helpOpen() { return help() && help()->isVisible(); }
    template <typename T>
    T* control(const char* name) {
        return child<T>(window_.get(), name);
    }
    void chooseFirstDivision() {
        auto* divisions = control<QComboBox>("ListDiv");
        divisions->setCurrentIndex(0);
        emit divisions->activated(0);
    }
    // Types the number part of a TIP number of the first division, as the user does.
    void showProject(const QString& number) {
        chooseFirstDivision();
        auto* numbers = control<QComboBox>("ListTIPNum");
        numbers->setFocus();
        numbers->lineEdit()->selectAll();
        QTest::keyClicks(numbers, number);
        QTest::keyClick(numbers, Qt::Key_Return);
    }

  private slots:
    void cleanup() { closeWindow(); }

    void labelsOpenOnAnyButtonAndButtonsOnTheRightOnly() {
        QVERIFY(openWithHelpFiles());
        QVERIFY(!helpOpen());
        releaseOver(control<QLabel>("LabelDiv"), Qt::MiddleButton);
        QVERIFY(helpOpen());
        Shown shown = shownBy(help());
        QCOMPARE(shown.caption, QString("Help on Project Divisions"));
        // Runs on, a paragraph break, and the forced end without its marking character.
        QCOMPARE(shown.howTo, QString("Choose an entry from the list.\n\nThen click OK.\nDone."));
        QCOMPARE(shown.relevance, QString("Divisions group projects."));
        QVERIFY(shown.relevanceEnabled);

        // Escape closes it; a left release over a button opens nothing.
        QTest::keyClick(help(), Qt::Key_Escape);
        QVERIFY(!helpOpen());
        showProject("1");
        auto* ok = control<QPushButton>("OK");
        QVERIFY(ok->isEnabled());
        releaseOver(ok, Qt::LeftButton);
        QVERIFY(!helpOpen());
        releaseOver(ok, Qt::RightButton);
        QVERIFY(helpOpen());
        shown = shownBy(help());
        QCOMPARE(shown.caption, QString("Help on OK Button"));
        QCOMPARE(shown.howTo, QString("OK keeps the edit."));
        QCOMPARE(shown.relevance, QString());
        QVERIFY(!shown.relevanceEnabled);

        // The description label's left button keeps its font menu; the right one explains.
        releaseOver(control<QLabel>("LabelDes"), Qt::RightButton);
        QCOMPARE(help()->windowTitle(), QString("Help on Project Description"));

        // While a project is shown the division label explains nothing.
        releaseOver(control<QLabel>("LabelDiv"), Qt::LeftButton);
        QCOMPARE(help()->windowTitle(), QString("Help on Project Description"));

        // Every year label shares one topic, and it has a relevance text again.
        releaseOver(control<QLabel>("LabelYear_4"), Qt::LeftButton);
        shown = shownBy(help());
        QCOMPARE(shown.caption, QString("Help on Funding and Phases"));
        QCOMPARE(shown.relevance, QString("Each column is a year."));
        QVERIFY(shown.relevanceEnabled);
    }

    void aMissingHelpFileIsToldInTheWindow() {
        QVERIFY(openWithHelpFiles());
        showProject("1");
        releaseOver(control<QLabel>("LabelPIN"), Qt::RightButton);
        QVERIFY(helpOpen());
        Shown shown = shownBy(help());
        QCOMPARE(shown.caption, QString("Help on PIN"));
        QVERIFY2(shown.howTo.contains("text.hlp") && shown.howTo.contains("not found"),
                 qPrintable(shown.howTo));
        QVERIFY2(shown.relevance.contains("pin.hlp"), qPrintable(shown.relevance));
    }

    // The subset dialog runs modal: its Help button opens the help window, which takes
    // keys and closes by Escape while the dialog runs, and outlives the dialog.
    void aHelpButtonOpensHelpUsableOverAModalDialog() {
        QVERIFY(openWithHelpFiles());
        HelpWindow* shownHelp = nullptr;
        bool closedByEscape = false;
        dialogs_->then([&](QWidget* subset) {
            QTest::mouseClick(child<QPushButton>(subset, "cmdHelp"), Qt::LeftButton);
            shownHelp = help();
            QVERIFY(helpOpen());
            QCOMPARE(shownHelp->windowTitle(), QString("Help on Making a Subset of Projects"));
            QCOMPARE(shownBy(shownHelp).howTo, QString("Double-click a project."));
            QVERIFY(!shownBy(shownHelp).relevanceEnabled);
            // Keys go through the window system, which drops them for blocked windows.
            QTest::keyClick(shownHelp->windowHandle(), Qt::Key_Escape);
            closedByEscape = !shownHelp->isVisible();
            // The keyboard presses Help as well.
            child<QPushButton>(subset, "cmdHelp")->setFocus();
            QTest::keyClick(subset->windowHandle(), Qt::Key_Space);
            QVERIFY(helpOpen());
            child<QPushButton>(subset, "cmdCancel")->click();
        });
        control<QAction>("mnuPrintSubset")->trigger();
        QVERIFY(closedByEscape);
        QVERIFY(helpOpen());
        QCOMPARE(help(), shownHelp);
        QCOMPARE(help()->parentWidget(), window_.get());
    }

    void theFontsDialogLetsTheHelpWindowKeepTheFocus() {
        QVERIFY(openWithHelpFiles());
        tip::FontStyles styles;
        FontsDialog dialog(styles, window_.get());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        releaseOver(child<QPushButton>(&dialog, "OK"), Qt::RightButton);
        QVERIFY(helpOpen());
        QVERIFY(QTest::qWaitForWindowActive(help()));
        QTest::qWait(100);
        QVERIFY(help()->isActiveWindow());
        QVERIFY(dialog.isVisible());
    }

    void contextSensitiveHelpAnswersByMenuState() {
        QVERIFY(openWithHelpFiles());
        auto ask = [this] { control<QAction>("mnuHelpContext")->trigger(); };
        prompter_->expectMessage(
            "To edit a project's data, choose a project division.  To "
            "perform a different function, click the menu item. ");
        ask();
        chooseFirstDivision();
        QVERIFY(control<QAction>("mnuHelpContext")->isEnabled());
        prompter_->expectMessage(
            "You have taken the first step toward editing a project's data or adding a "
            "project.  You may still access the Edit menu's features.  However, to access the "
            "other menus, you must first exit this message box, then click Cancel on the edit "
            "screen.");
        ask();
        showProject("1");
        prompter_->expectMessage(
            "You are editing a project's data.  To edit more of this project's data, click "
            "Other.  To access the menus, you must first exit this message box, then complete "
            "this edit by clicking OK and Cancel or just Cancel on the edit screen.");
        ask();
    }
};

TIP_GUI_TEST(ContextHelpTest)
#include "context_help_test.moc"

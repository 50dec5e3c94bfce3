// The main window's layouts: maximising and restoring, the place of position.def, the
// Screen Adjustments dialog and the description's font menu.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "editing/amount_box.h"
#include "editing/description_box.h"
#include "editing/funding_grid.h"
#include "editing/project_editor.h"
#include "gui/support/fixture_window.h"
#include "presentation/screen_dialog.h"
#include "presentation/screen_layout.h"
#include "support/gui_test_main.h"

using namespace tip;
using tip::gui::test::child;

// Checks the geometry and fonts that the window ends up with after it is maximised, restored or
// adjusted, measuring the real widgets instead of the layout's own figures. Tests open the window
// themselves, bring up N1 through showProject() where they need a project, change the layout, and
// then compare sizes, fonts or saved files. checkArrangement() is shared, so the same order of
// boxes must hold in the normal and the maximised layout. Layout changes arrive through the event
// loop, so checks wait for them or activate the layout before measuring.
class ScreenLayoutTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    gui::ScreenLayout& layout() { return window_->screenLayout(); }
    // Widgets have different parents, so their own geometry cannot be compared directly; mapping
    // the origin puts them in one coordinate system.
    QRect inWindow(QWidget* w) { return QRect(w->mapTo(window_.get(), QPoint(0, 0)), w->size()); }

    void showProject() {
        auto* division = child<QComboBox>(window_.get(), "ListDiv");
        division->setCurrentIndex(0);
        // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the
        // signal is emitted by hand. The division goes first because the list of numbers depends
        // on it.
        emit division->activated(0);
        auto* numbers = child<QComboBox>(window_.get(), "ListTIPNum");
        numbers->setCurrentIndex(0);
        emit numbers->activated(0);
        QCoreApplication::processEvents();
    }

    // The description stands between the PIN box and the buttons, the grid's boxes of
    // a row side by side, and the grid below the upper part.
    void checkArrangement() {
        QTest::qWait(20);  // the window system's geometry arrives
        // Carries out a pending layout now, so that the rectangles below are not those from before
        // the last change.
        window_->layout()->activate();
        QRect pin = inWindow(child<QLineEdit>(window_.get(), "ListPIN"));
        QRect description = inWindow(child<QPlainTextEdit>(window_.get(), "ListDes"));
        QRect ok = inWindow(child<QPushButton>(window_.get(), "OK"));
        QRect previous = inWindow(child<QPushButton>(window_.get(), "cmdPrevious"));
        QRect frame = inWindow(child<QWidget>(window_.get(), "FrameFunding"));
        // QRect::right() is the last pixel inside the rectangle, so boxes that touch still pass: a
        // box from 0 with width 100 ends at 99, and its neighbour may start at 100.
        QVERIFY(pin.right() < description.left());
        QVERIFY(description.right() < ok.left());
        QVERIFY(ok.bottom() < previous.top());
        QVERIFY(previous.bottom() < frame.top());
        QVERIFY(frame.right() < window_->width());
        // Carries the right edge along the row: from ListFS_0 to the first amount, on to its
        // phase, and from there to the next amount. ListFS counts rows from 0 while the amount
        // names count them from 1, so ListFS_0 stands beside ListDol1_0.
        int right = inWindow(child<QComboBox>(window_.get(), "ListFS_0")).right();
        for (int column = 0; column < 7; ++column) {
            QRect amount = inWindow(
                child<QLineEdit>(window_.get(), qPrintable(QString("ListDol1_%1").arg(column))));
            QRect phase = inWindow(
                child<QComboBox>(window_.get(), qPrintable(QString("listphase1_%1").arg(column))));
            QVERIFY2(right < amount.left(),
                     qPrintable(QString("%1 %2 %3").arg(column).arg(right).arg(amount.left())));
            QVERIFY(amount.right() < phase.left());
            right = phase.right();
        }
        QVERIFY(right < frame.right());
    }

    // Chooses the description menu's one item; returns the caption it had.
    QString chooseFontItem() {
        QString caption;
        // The click below does not return while the menu is open, so the choice is queued
        // beforehand and runs inside the menu's own event loop. If no menu appears, the caption
        // stays empty and the caller's comparison fails.
        QTimer::singleShot(0, [&caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            QAction* item = menu->findChild<QAction*>("Change_0");
            // Read before the trigger, because choosing the item switches the format and with it
            // the caption.
            caption = item->text();
            item->trigger();
            menu->close();
        });
        QTest::mouseClick(child<QLabel>(window_.get(), "LabelDes"), Qt::LeftButton);
        return caption;
    }

    // A click on an option's round button.
    static void pick(QDialog& dialog, const char* name) {
        auto* option = child<QRadioButton>(&dialog, name);
        // A click without a position goes to the middle of the widget, which in a wide option can
        // lie beyond both button and label. Six pixels from the left edge hits the round button.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    // The room for text inside an amount box: its frame and the two pixels a line edit
    // keeps free on each side.
    static int textRoom(QLineEdit* box) {
        int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        QMargins margins = box->textMargins();
        // With a frame of 2 and no text margins, a box 80 pixels wide leaves 80 - 4 - 4 = 72 for
        // the text.
        return box->width() - 2 * frame - 2 * 2 - margins.left() - margins.right();
    }

  private slots:
    // There is no init() here because tests open the window differently: two of them hand
    // openWindow a function that writes a data file for the window to read.
    void cleanup() { closeWindow(); }

    // A typed amount is never shown with digits silently missing once the box is left,
    // in the normal and the full-screen layout and with the amounts' font enlarged: it
    // is drawn whole, in a smaller font if need be, or its beginning with an ellipsis.
    // The normal layout has room for five digits and three decimals.
    void anAmountIsShownWholeOrVisiblyCut_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("larger");
        QTest::newRow("normal") << false << 0;
        QTest::newRow("normal, amounts 4 points larger") << false << 4;
        QTest::newRow("full screen") << true << 0;
        QTest::newRow("full screen, amounts 4 points larger") << true << 4;
    }
    void anAmountIsShownWholeOrVisiblyCut() {
        QFETCH(bool, maximised);
        QFETCH(int, larger);
        QVERIFY(openWindow());
        if (maximised) {
            window_->showMaximized();
            QTRY_VERIFY(window_->isMaximized());
            QApplication::setActiveWindow(window_.get());
            // The focus checks below need an active window, and maximising may have cost it the
            // activation.
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }
        if (larger != 0) layout().changeAmountFont(larger);
        showProject();  // N1: column 5 is empty
        auto* box = qobject_cast<gui::AmountBox*>(child<QLineEdit>(window_.get(), "ListDol1_4"));
        auto* phase = child<QComboBox>(window_.get(), "listphase1_4");
        QVERIFY(box);
        for (const QString& amount : {QString("12345.678"), QString("-1234.567"),
                                      QString("123456789012345678901234567890")}) {
            box->setFocus();
            // The box still holds the amount of the previous round, which the typed one must
            // replace.
            box->selectAll();
            QTest::keyClicks(box, amount);
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_VERIFY(phase->hasFocus());
            // Typing in the next box makes sure the amount is judged after it was left, not while
            // it is being edited.
            QTest::keyClicks(phase, "c");
            // A shortened display must not touch the value: text() stays complete whatever
            // shownText() draws.
            QCOMPARE(box->text(), amount);
            QString shown = box->shownText();
            QVERIFY2(QFontMetrics(box->shownFont()).horizontalAdvance(shown) <= textRoom(box),
                     qPrintable(amount));
            bool whole = shown == amount;
            // Without its last character, the ellipsis, the shown text must be a beginning of the
            // amount: "12345…" passes for a number starting with 12345, while digits dropped
            // without the ellipsis fail.
            bool visiblyCut = shown.endsWith(QChar(0x2026)) && amount.startsWith(shown.chopped(1));
            QVERIFY2(whole || visiblyCut, qPrintable(amount + " shown as " + shown));
            // The first two amounts have nine characters and must fit whole in the normal layout;
            // the one with thirty digits may be cut. Without enlargement they must fit in the
            // box's own font too.
            if (!maximised && amount.size() < 10) {
                QVERIFY(whole);
                if (larger == 0) QCOMPARE(box->shownFont(), box->font());
            }
        }
    }

    void maximisingAndRestoringReturnToTheDesignSize() {
        QVERIFY(openWindow());
        QVERIFY(!layout().smallScreen());
        showProject();
        QCOMPARE(window_->size(), layout().normalDesignSize());
        checkArrangement();
        // The second round shows that nothing adds up: the enlargement must be the same again, and
        // the amounts must return to 8 points both times.
        for (int time = 1; time <= 2; ++time) {
            window_->showMaximized();
            QTRY_VERIFY(window_->isMaximized());
            QCOMPARE(window_->workspace().fontEnlargement, 2 * layout().growthStep());
            QCOMPARE(window_->data().settings.startWindowState, WindowState::Maximized);
            checkArrangement();
            window_->showNormal();
            QTRY_VERIFY(!window_->isMaximized());
            QTRY_COMPARE(window_->size(), layout().normalDesignSize());
            QCOMPARE(window_->data().settings.startWindowState, WindowState::Normal);
            QCOMPARE(child<QLineEdit>(window_.get(), "ListDol1_0")->font().pointSize(), 8);
            checkArrangement();
        }
        // A project is on the screen, so closing asks about it, and the answer has to be queued
        // before close(). The files are read afterwards because closing saves the window's state;
        // 0 stands for the normal one.
        prompter_->expectYesNo("Do you want to keep the changes to the current project?",
                               tip::gui::Answer::No);
        window_->close();
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "state.def"), std::string("0\r\n"));
        QVERIFY(std::filesystem::exists(tmp_->path() / "data" / "position.def"));
    }

    void thePositionIsTakenAtTheFirstRestoreOnly() {
        QVERIFY(openWindow(nullptr, [this] {
            tip::test::writeFile(tmp_->path() / "data" / "position.def", "1440,-2880\r\n");
        }));
        int inch = window_->logicalDpiY();
        // The file gives the top before the left, with 1440 to the inch: 1440 puts the window one
        // inch down, and -2880, two inches beyond the left edge, is brought back to 0.
        QCOMPARE(window_->pos(), QPoint(0, inch));
        window_->move(inch / 2, inch);
        // Changes the file behind the window's back. If a later restore read it again, the window
        // would jump to the corner instead of returning to where it was moved.
        tip::test::writeFile(tmp_->path() / "data" / "position.def", "0,0\r\n");
        window_->showMaximized();
        QTRY_VERIFY(window_->isMaximized());
        window_->showNormal();
        QTRY_VERIFY(!window_->isMaximized());
        QCOMPARE(window_->pos(), QPoint(inch / 2, inch));
        window_->close();
        // One inch down and half an inch across are saved as 1440 and 720; at 96 dots per inch
        // that is y 96 and x 48.
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "position.def"),
                 std::to_string(1440) + "," + std::to_string(720) + "\r\n");
    }

    // Maximised, the description and the frame's caption grow with the labels around
    // them, and the funding rows use the screen's height down to its last fifth.
    void theFullScreenLayoutGrowsEverythingAndUsesTheHeight() {
        QVERIFY(openWindow());
        window_->showMaximized();
        QTRY_VERIFY(window_->isMaximized());
        showProject();
        QTest::qWait(20);
        window_->layout()->activate();
        int labelPoints = child<QLabel>(window_.get(), "LabelDiv")->font().pointSize();
        QVERIFY(layout().growthStep() >= 1);
        auto* text = child<QPlainTextEdit>(window_.get(), "ListDes");
        QCOMPARE(child<QWidget>(window_.get(), "FrameFunding")->font().pointSize(), labelPoints);
        QVERIFY(text->font().pointSize() > 10);
        // The full screen enlarges the font that is drawn, while the chosen description size stays
        // at 10 points.
        QCOMPARE(window_->editor().description()->points(), 10.0);  // still printer format
        QRect frame = inWindow(child<QWidget>(window_.get(), "FrameFunding"));
        // Multiplying before dividing keeps the whole-number result exact enough: in a window 1000
        // pixels high the frame must end below 800 and, by the next check, above 1000.
        QVERIFY2(frame.bottom() > window_->height() * 4 / 5,
                 qPrintable(QString("%1 of %2").arg(frame.bottom()).arg(window_->height())));
        QVERIFY(frame.bottom() < window_->height());
        checkArrangement();
    }

    void twoIncreasesAndApplyEnlargeTheAmountsByFourPoints() {
        QVERIFY(openWindow());
        auto* amount = child<QLineEdit>(window_.get(), "listdol8_6");
        int before = amount->font().pointSize();
        gui::ScreenDialog dialog(layout(), window_.get());
        dialog.show();
        auto* apply = child<QPushButton>(&dialog, "OK");
        // With nothing chosen yet there is nothing to apply, so the button starts disabled and
        // returns to that after each Apply.
        QVERIFY(!apply->isEnabled());
        QVERIFY(child<QRadioButton>(&dialog, "OptionPrinter")->isChecked());
        pick(dialog, "OptionIncrease");
        QVERIFY(apply->isEnabled());
        pick(dialog, "OptionIncrease");
        pick(dialog, "OptionLargest");
        QTest::mouseClick(apply, Qt::LeftButton);
        // Each click on the increase adds two points, and they add up until Apply: two clicks take
        // 8 points to 12. The amount in row 8 must still be as high as the ListFS_7 box beside it.
        QCOMPARE(amount->font().pointSize(), before + 4);
        QCOMPARE(amount->height(), child<QComboBox>(window_.get(), "ListFS_7")->height());
        QCOMPARE(child<QPlainTextEdit>(window_.get(), "ListDes")->font().pointSize(), 15);
        QVERIFY(!apply->isEnabled());
        QVERIFY(dialog.isVisible());
        // A second Apply without a click on the amounts leaves them.
        pick(dialog, "OptionPrinter");
        QTest::mouseClick(apply, Qt::LeftButton);
        // Apply uses up the collected increases. Were they kept, this second one would add four
        // more points and give before + 8.
        QCOMPARE(amount->font().pointSize(), before + 4);
        QCOMPARE(child<QPlainTextEdit>(window_.get(), "ListDes")->font().pointSize(), 10);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void theFontItemSwitchesAndNamesTheOtherFormat() {
        QVERIFY(openWindow(nullptr, [this] {
            std::string hint;
            // Six lines that each wrap make the hint taller than six rows, so a height taken from
            // the line count alone would leave a scroll bar.
            for (int line = 1; line <= 6; ++line)
                hint += "A hint line long enough to be wrapped in the box once or twice over.\r\n";
            tip::test::writeFile(tmp_->path() / "data" / "desprint.hlp", hint);
        }));
        showProject();
        auto* text = child<QPlainTextEdit>(window_.get(), "ListDes");
        QCOMPARE(chooseFontItem(), QString("Increase Font Size"));
        QCOMPARE(text->font().pointSize(), 12);
        auto* hint = child<QPlainTextEdit>(window_.get(), "ToolTipDes");
        QVERIFY(hint->isVisible());
        // Every line of the hint is in sight, over the description, which stays put.
        QCOMPARE(hint->verticalScrollBar()->maximum(), 0);
        QVERIFY(hint->toPlainText().startsWith("A hint line"));
        QRect before = inWindow(text);
        QVERIFY(inWindow(hint).intersects(before));
        // If the hint took part in the window's layout, activating it would push the description
        // aside; an unchanged rectangle shows that it merely lies on top.
        window_->layout()->activate();
        QCOMPARE(inWindow(text), before);
        QCOMPARE(chooseFontItem(), QString("Show Printer Format"));
        QCOMPARE(text->font().pointSize(), 10);
        QCOMPARE(text->parentWidget()->width(), window_->editor().description()->designWidth());
        // The largest size, left for the printer format, is the one it returns to.
        layout().setDescriptionMode(DescriptionMode::Largest);
        QCOMPARE(chooseFontItem(), QString("Show Printer Format"));
        QCOMPARE(chooseFontItem(), QString("Increase Font Size"));
        // Going back from the printer format gives 15 points, not the 12 of the first switch, so
        // the size in use before must have been remembered.
        QCOMPARE(text->font().pointSize(), 15);
        checkArrangement();
    }
};

TIP_GUI_TEST(ScreenLayoutTest)
#include "screen_layout_test.moc"

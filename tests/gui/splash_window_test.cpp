// The splash window's progress bar: where start() and progressStep() take the value,
// and what the bar shows for it.
#include <QProgressBar>
#include <QTest>

#include "app/splash_window.h"
#include "support/gui_test_main.h"

using tip::gui::SplashWindow;

// Each test builds its own window, so the progress value does not carry over from one row or test
// to the next.
class SplashWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void stepsFromTheStartValue_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("value");
        // The rows follow 0.1 + 1.25 * steps, capped at 109. With 87 steps that is 0.1 + 108.75 =
        // 108.85; with 88 it would be 110.1, so 109 is expected.
        QTest::newRow("started") << 0 << 0.1;
        QTest::newRow("one step") << 1 << 1.35;
        QTest::newRow("two steps") << 2 << 2.6;
        QTest::newRow("last step below the end") << 87 << 108.85;
        QTest::newRow("step past the end is held at 109") << 88 << 109.0;
        QTest::newRow("steps at the end stay at 109") << 120 << 109.0;
    }
    void stepsFromTheStartValue() {
        QFETCH(int, steps);
        QFETCH(double, value);
        SplashWindow splash;
        splash.start();
        for (int i = 0; i < steps; ++i)
            splash.progressStep();
        // Values such as 0.1 have no exact binary form, hence a tolerance instead of equality. The
        // message prints 17 digits so that a tiny difference shows.
        QVERIFY2(qAbs(splash.progressValue() - value) < 1e-9,
                 qPrintable(QString::number(splash.progressValue(), 'g', 17)));
        auto* bar = splash.findChild<QProgressBar*>("ProgressBar1");
        QVERIFY(bar);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 10900);
        // The bar takes whole numbers and so counts hundredths: 1.35 shows as 135, and 109 as
        // 10900, its maximum.
        QCOMPARE(bar->value(), qRound(value * 100));
    }

    void aStepAddsNothingBeforeStart() {
        SplashWindow splash;
        splash.progressStep();
        splash.progressStep();
        // Zero, not 0.1, shows that the start value comes from start() and not from the
        // constructor.
        QCOMPARE(splash.progressValue(), 0.0);
        QCOMPARE(splash.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    }

    void windowIsNamed() {
        SplashWindow splash;
        QCOMPARE(splash.objectName(), QString("frmSplash"));
    }
};

TIP_GUI_TEST(SplashWindowTest)
#include "splash_window_test.moc"

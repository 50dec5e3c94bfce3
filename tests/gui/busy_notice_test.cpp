// The busy notice: its size and place on the screen, its text, and that it can be
// neither closed nor resized from a title-bar button.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "app/busy_notice.h"
#include "support/gui_test_main.h"

using tip::gui::BusyNotice;

// Shows a real notice on the primary screen and compares its geometry, label and window flags with
// what is expected. Each test builds its own notice, so nothing carries over between them.
class BusyNoticeTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheTextCentredAtItsShareOfTheScreen() {
        BusyNotice notice;
        QCOMPARE(notice.objectName(), QString("frmBusy"));
        QVERIFY(!notice.isShowing());

        notice.showText("Reading Data Set");
        QVERIFY(notice.isShowing());
        auto* label = notice.findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Reading Data Set"));
        QVERIFY(label->alignment() & Qt::AlignHCenter);

        QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Multiplies before dividing, since 40 / 100 alone is 0 in integers. A 1366-pixel area
        // gives 546, the fraction being cut off.
        QCOMPARE(notice.width(), area.width() * 40 / 100);
        QCOMPARE(notice.height(), area.height() * 23 / 100);
        QPoint offset = notice.geometry().center() - area.center();
        // Halving an odd leftover in whole pixels can put the centre one pixel off.
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QString("off centre by %1,%2").arg(offset.x()).arg(offset.y())));

        notice.showText("Saving Project Data");
        // The pointer found earlier is read again, so a second showText must change the same
        // label, not replace it.
        QCOMPARE(label->text(), QString("Saving Project Data"));

        notice.closeNotice();
        QVERIFY(!notice.isShowing());
    }

    void hasNoTitleBarButtons() {
        BusyNotice notice;
        Qt::WindowFlags flags = notice.windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(notice.isWindow());
    }
};

TIP_GUI_TEST(BusyNoticeTest)
#include "busy_notice_test.moc"

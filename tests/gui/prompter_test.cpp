// The program's message boxes: a long path in a message reads whole, not broken.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/prompter.h"

using tip::gui::BoxPrompter;

class PrompterTest : public QObject {
    Q_OBJECT

  private slots:
    // The check of the DOT's file names the directory of its reports, often a long path.
    void aLongPathIsNotBrokenInsideTheBox() {
        const QString path = "/home/planning/tip-2026-2031/amendment-four/program/";
        const QString text = "The results are located in the following files in the directory " +
                             path + ":\n\n     Missing.out: Projects Missing in DOT data.\n\n";
        int room = -1;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            room = label->contentsRect().width();
            needed = label->fontMetrics().horizontalAdvance(path + ":");
            box->accept();
        });
        BoxPrompter prompter;
        prompter.message(text);
        QVERIFY2(room >= needed, qPrintable(QString("%1 < %2").arg(room).arg(needed)));
    }
};

QTEST_MAIN(PrompterTest)
#include "prompter_test.moc"

// The program's message boxes: a long path in a message reads whole, not broken.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/prompter.h"
#include "support/gui_test_main.h"

using tip::gui::BoxPrompter;

class PrompterTest : public QObject {
    Q_OBJECT

  private slots:
    // The check of the DOT's file names the directory of its reports, often a long path.
    void aLongPathIsNotBrokenInsideTheBox_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QString dotReports = "/home/planning/tip-2026-2031/amendment-four/program/";
        QTest::newRow("DOT check") << dotReports + ":"
                                   << "The results are located in the following files in the "
                                      "directory " +
                                          dotReports +
                                          ":\n\n     Missing.out: Projects Missing in DOT "
                                          "data.\n\n";
        QTest::newRow("short path") << "'/tmp/g2/prog/years.prg'"
                                    << "The data file '/tmp/g2/prog/years.prg' cannot be loaded: "
                                       "it does not exist.  Correct the problem with an editor "
                                       "and try again.";
    }
    void aLongPathIsNotBrokenInsideTheBox() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        int room = -1;
        int needed = 0;
        bool insideTheBox = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            room = label->contentsRect().width();
            needed = label->fontMetrics().horizontalAdvance(path);
            // The whole text is shown: the label lies inside the box and is as tall as
            // its wrapped text.
            insideTheBox = box->rect().contains(label->geometry()) &&
                           label->height() >= label->heightForWidth(label->width());
            box->accept();
        });
        BoxPrompter prompter;
        prompter.message(text);
        QVERIFY2(room >= needed, qPrintable(QString("%1 < %2").arg(room).arg(needed)));
        QVERIFY(insideTheBox);
    }
};

TIP_GUI_TEST(PrompterTest)
#include "prompter_test.moc"

// Print > Public Site through the main window on the basic fixture: the dialog by the
// keys (Browse, Enter, the directory offered again, a relative name), the question that
// says where the site is and opens it in the browser, a directory the writer refuses
// left as it was, and Cancel writing nothing.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <set>

#include "app/help_window.h"
#include "exports/public_site.h"
#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/history_support.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;

namespace {

const char* const ChooserCaption = "Directory of the Public Site";

// Every file and directory under `root`, with the bytes of each file.
std::set<std::pair<std::string, std::string>> contentsOf(const std::filesystem::path& root) {
    std::set<std::pair<std::string, std::string>> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string bytes = entry.is_regular_file() ? tip::test::readFile(entry.path()) : "";
        all.insert({entry.path().lexically_relative(root).string(), bytes});
    }
    return all;
}

// A key typed in `dialog` as the user types it: to the control that has the focus.
void typeKey(QWidget* dialog, Qt::Key key) {
    QApplication::setActiveWindow(dialog);
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, key);
}

}  // namespace

class PublicSiteTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  public slots:
    // The browser, as the program asks the desktop for it.
    void openUrl(const QUrl& url) { opened_ << url; }

  private:
    std::filesystem::path program() const { return tmp_->path() / "program"; }
    static QString text(const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    }
    void openSite() { child<QAction>(window_.get(), "mnuPrintSite")->trigger(); }
    // The question after a site of the basic fixture's four projects was written to `site`.
    void expectWritten(const std::filesystem::path& site, Answer answer) {
        prompter_->expectYesNo(
            "The public site was written with 4 project pages. Its first "
            "page is\n\n" +
                text(site / "index.html") + "\n\nOpen it in the browser?",
            answer);
    }

    QList<QUrl> opened_;

  private slots:
    void init() {
        QVERIFY(openWindow());
        opened_.clear();
        QDesktopServices::setUrlHandler("file", this, "openUrl");
    }
    void cleanup() {
        QDesktopServices::unsetUrlHandler("file");
        closeWindow();
    }

    // Browse names the directory and Enter writes the site of the data set as the editor
    // holds it; the next time the dialog offers that directory, a name typed relative
    // stands under the current directory, and Yes opens the site's first page.
    void writesTheSiteByTheKeys() {
        window_->data().project(1).field(field::pin) = "998877";  // changed, not saved
        std::filesystem::path site = tmp_->path() / "public";
        prompter_->expectDirectory(ChooserCaption, text(site));
        expectWritten(site, Answer::No);
        QString offered;
        dialogs_->then([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmPublicSite"));
            offered = child<QLineEdit>(dialog, "txtDirectory")->text();
            tip::gui::test::pressAlt(dialog, Qt::Key_B, "cmdBrowse");
            typeKey(dialog, Qt::Key_Return);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openSite();
        QCOMPARE(offered, text(program() / "tipsite"));
        QCOMPARE(prompter_->offeredFiles, QStringList{offered});
        QVERIFY(std::filesystem::exists(site / "index.html"));
        QVERIFY(std::filesystem::exists(site / "projects" / "N1.html"));
        QVERIFY(tip::test::readFile(site / "tip-data.json").find("998877") != std::string::npos);
        QVERIFY(opened_.isEmpty());

        expectWritten(program() / "site", Answer::Yes);
        dialogs_->then([&](QWidget* dialog) {
            offered = child<QLineEdit>(dialog, "txtDirectory")->text();
            QApplication::setActiveWindow(dialog);
            QTest::keyClicks(dialog->focusWidget(), "site/");  // replaces the offered name
            typeKey(dialog, Qt::Key_Return);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openSite();
        QCOMPARE(offered, text(site));
        QVERIFY(std::filesystem::exists(program() / "site" / "projects" / "R5.html"));
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(text(program() / "site/index.html"))});
    }

    // A directory that holds files of its own is not a site: the writer's refusal is
    // shown as it is, and nothing in or beside the directory changes.
    void aDirectoryOfOtherFilesIsRefusedAndLeftAsItWas() {
        std::filesystem::path notes = tmp_->path() / "notes";
        std::filesystem::create_directory(notes);
        tip::test::writeFile(notes / "minutes.txt", "Board meeting\r\n");
        auto before = contentsOf(tmp_->path());
        PublicSiteResult refusal = writePublicSite(window_->data(), window_->environment(), notes);
        QVERIFY(!refusal.ok());
        QCOMPARE(contentsOf(tmp_->path()), before);
        prompter_->expectMessage(QString::fromStdString(refusal.error));
        dialogs_->then([&](QWidget* dialog) {
            child<QLineEdit>(dialog, "txtDirectory")->setText(text(notes));
            typeKey(dialog, Qt::Key_Return);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openSite();
        QCOMPARE(contentsOf(tmp_->path()), before);
    }

    // A cancelled chooser keeps the name; a blank name cannot be written; F1 opens the
    // dialog's help; Escape ends the dialog and nothing is written.
    void cancelWritesNothing() {
        prompter_->expectDirectory(ChooserCaption, std::nullopt);
        QString afterChooser;
        bool blankWritable = true;
        QString help;
        dialogs_->then([&](QWidget* dialog) {
            auto* box = child<QLineEdit>(dialog, "txtDirectory");
            tip::gui::test::pressAlt(dialog, Qt::Key_B, "cmdBrowse");
            afterChooser = box->text();
            box->setText("  ");
            blankWritable = child<QPushButton>(dialog, "cmdWrite")->isEnabled();
            typeKey(dialog, Qt::Key_Return);  // nothing to write: the dialog stays
            typeKey(dialog, Qt::Key_F1);
            if (HelpDesk* desk = helpDeskFor(dialog); desk && desk->window())
                help = desk->window()->windowTitle();
            typeKey(dialog, Qt::Key_Escape);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openSite();
        QCOMPARE(afterChooser, text(program() / "tipsite"));
        QVERIFY(!blankWritable);
        QCOMPARE(help, QString("Help on Writing the Public Site"));
        QVERIFY(!std::filesystem::exists(program() / "tipsite"));
        QVERIFY(!std::filesystem::exists(program() / "index.html"));
    }
};

TIP_GUI_TEST(PublicSiteTest)
#include "public_site_test.moc"

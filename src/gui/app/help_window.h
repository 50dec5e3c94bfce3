// The help window frmHelp and the help desk that opens it. A topic shows how to use a
// control and what its field means for the TIP; a new topic replaces the texts of the
// open window. The window is not modal and stays usable while a modal dialog runs: it
// is hosted by that dialog, so the dialog's modality does not block it and the window
// system keeps it in front of the dialog in use.
#pragma once

#include <QDialog>
#include <QPointer>
#include <filesystem>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace tip::gui {

class HelpWindow : public QDialog {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `howTo` and, unless `relevance` is null, `relevance`; with no relevance the
    // relevance label and box are disabled and empty.
    void showTexts(const QString& title, const QString& howTo, const QString* relevance);

  private:
    QLabel* relevanceLabel_;
    QPlainTextEdit* howTo_;
    QPlainTextEdit* relevance_;
};

// Opens the help window on topics read from the data directory. The main window owns
// one as its child; the windows and dialogs find it through their parents (helpDeskFor).
class HelpDesk : public QObject {
    Q_OBJECT

  public:
    using DataDirectory = std::function<std::filesystem::path()>;
    // `dataDirectory` says where the help files are at the moment help is asked for
    // (Set Data Path may change it).
    HelpDesk(DataDirectory dataDirectory, QObject* parent);
    ~HelpDesk() override;

    // showHelp: opens the help window on the topic `title` with the texts of the help
    // files `howToFile` and `relevanceFile` ("norel.hlp": none). A missing file shows a
    // notice naming it. The window comes to the front, hosted by the modal dialog
    // running now, if any.
    void showHelp(const char* relevanceFile, const char* howToFile, const QString& title);

    // True while the help window is open: the dialogs that keep themselves in front
    // let it have the focus then.
    bool helpShowing() const;

    // The help window, once opened and while it lives.
    HelpWindow* window() const { return window_; }

  private:
    QWidget* home() const;
    void hostWindow(QWidget* host);
    bool eventFilter(QObject* watched, QEvent* event) override;

    DataDirectory dataDirectory_;
    QPointer<HelpWindow> window_;
    QPointer<QWidget> host_;  // the modal dialog the window stays with; null: home()
};

// The help desk that serves `widget`: the one owned by the widget or one of its
// parents, else by any top-level window; null when there is none.
HelpDesk* helpDeskFor(const QWidget* widget);

// True while the help window that serves `widget` is open.
bool helpShowing(const QWidget* widget);

// showHelp through the desk that serves `from`; nothing happens without one.
void showHelp(const QWidget* from, const char* relevanceFile, const char* howToFile,
              const QString& title);

}  // namespace tip::gui

// tip: the TIP editor.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/prompter.h"
#include "app/splash_window.h"
#include "main/main_window.h"
#include "platform/cups_printers.h"
#include "platform/pdf_writer.h"
#include "platform/sqlite_revision_store.h"
#include "storage/environment.h"

namespace {

// The options are members beside the parser, so that main can look up values by the option object,
// and the help run and the real run register the same set.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption programDirectory{
        "program-dir",
        "Program directory: where drive.def is looked up (default: the executable's).", "DIR"};
    QCommandLineOption dataDirectory{"data", "Data directory (overrides drive.def).", "DIR"};

    CommandLine() {
        parser.setApplicationDescription("The TIP editor.");
        parser.addHelpOption();
        parser.addOption(programDirectory);
        parser.addOption(dataDirectory);
    }
};

// True when the command line asks for the help text, which needs no window.
bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // What follows -- is positional to the parser, so a --help behind it is no request for
        // help and the scan stops.
        if (argument == "--") return false;
        if (argument == "-h" || argument == "--help" || argument == "-?" ||
            argument == "--help-all")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The help is printed on a terminal without a display as well: before the window
    // system is reached.
    if (asksForHelp(argc, argv)) {
        // Needs no display, unlike QApplication. It lives in this block only, because Qt allows
        // one application object at a time.
        QCoreApplication reading(argc, argv);
        CommandLine help;
        help.parser.process(reading);  // prints the help and ends the program
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("TIP");

    CommandLine line;
    QCommandLineParser& parser = line.parser;
    const QCommandLineOption& programDirectory = line.programDirectory;
    const QCommandLineOption& dataDirectory = line.dataDirectory;
    // Ends the program itself on an unknown option or a missing value, so the code below sees a
    // well-formed command line.
    parser.process(app);

    tip::EnvironmentOptions options;
    options.executableDirectory = tip::executableDirectory(argv[0]);
    if (parser.isSet(programDirectory))
        options.programDirectory = parser.value(programDirectory).toStdString();
    // getenv gives null for an unset variable; the option then keeps its default.
    if (const char* fromEnvironment = std::getenv("TIP_PROGRAM_DIR"))
        options.programDirectoryVariable = fromEnvironment;
    bool dataGiven = parser.isSet(dataDirectory);
    if (dataGiven) options.dataDirectory = parser.value(dataDirectory).toStdString();
    tip::Environment environment = tip::makeEnvironment(options);
    environment.printers = std::make_shared<tip::CupsPrinters>();
    environment.renderer = std::make_shared<tip::PdfRenderer>();
    environment.history = tip::sqliteRevisionStores();
    environment.programName = "tip";

    // Declared before the window, which keeps a reference to it: destruction runs in reverse, so
    // the window goes first.
    tip::gui::BoxPrompter prompter;
    tip::gui::SplashWindow splash;
    splash.show();
    tip::gui::MainWindow window(environment, prompter);
    prompter.setParent(&window);
    // The event loop is not running yet, so an exit call made during start-up has nothing to stop;
    // the code travels through exitCode() instead.
    if (!window.startUp(&splash, dataGiven)) return window.exitCode();
    window.show();
    splash.close();
    // Asked with the window up and the splash gone. An empty directory here means that start-up
    // found none that loads.
    if (window.environment().dataDirectory.empty()) window.askForDataDirectory();
    return app.exec();
}

// tip: the TIP editor.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdlib>
#include <memory>

#include "app/prompter.h"
#include "app/splash_window.h"
#include "editing/main_window.h"
#include "platform/cups_printers.h"
#include "platform/pdf_writer.h"
#include "storage/environment.h"

// Reads the options, builds the environment and starts the main window. The locals are destroyed
// in reverse order, so the window goes before the prompter and the splash window it was given, and
// the QApplication outlasts every widget.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TIP");

    QCommandLineParser parser;
    parser.setApplicationDescription("The TIP editor.");
    parser.addHelpOption();
    QCommandLineOption programDirectory(
        "program-dir",
        "Program directory: where drive.def is looked up (default: the executable's).", "DIR");
    QCommandLineOption dataDirectory("data", "Data directory (overrides drive.def).", "DIR");
    parser.addOption(programDirectory);
    parser.addOption(dataDirectory);
    // Ends the program itself after --help or on an unknown option, so nothing below runs then.
    parser.process(app);

    tip::EnvironmentOptions options;
    options.executableDirectory = tip::executableDirectory(argv[0]);
    if (parser.isSet(programDirectory))
        options.programDirectory = parser.value(programDirectory).toStdString();
    if (const char* fromEnvironment = std::getenv("TIP_PROGRAM_DIR"))
        options.programDirectoryVariable = fromEnvironment;
    // Kept apart from the path because startUp also needs to know whether the option was given.
    bool dataGiven = parser.isSet(dataDirectory);
    if (dataGiven) options.dataDirectory = parser.value(dataDirectory).toStdString();
    tip::Environment environment = tip::makeEnvironment(options);
    environment.printers = std::make_shared<tip::CupsPrinters>();
    environment.renderer = std::make_shared<tip::PdfRenderer>();

    tip::gui::BoxPrompter prompter;
    tip::gui::SplashWindow splash;
    splash.show();
    tip::gui::MainWindow window(environment, prompter);
    // The window's constructor already takes the prompter, so the parent can only be set
    // afterwards; until then its boxes have none.
    prompter.setParent(&window);
    // A failed start returns the window's exit code without entering the event loop.
    if (!window.startUp(&splash, dataGiven)) return window.exitCode();
    window.show();
    splash.close();
    // Asked only once the window is shown.
    if (window.environment().dataDirectory.empty()) window.askForDataDirectory();
    return app.exec();
}

// tip: the TIP editor.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <filesystem>
#include <memory>

#include "app/prompter.h"
#include "app/splash_window.h"
#include "editing/main_window.h"
#include "platform/cups_printers.h"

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
    parser.process(app);

    tip::Environment environment;
    environment.programDirectory = parser.isSet(programDirectory)
                                       ? parser.value(programDirectory).toStdString()
                                       : QCoreApplication::applicationDirPath().toStdString();
    if (const char* fromEnvironment = std::getenv("TIP_PROGRAM_DIR");
        fromEnvironment && !parser.isSet(programDirectory)) {
        environment.programDirectory = fromEnvironment;
    }
    environment.currentDirectory = std::filesystem::current_path();
    environment.printers = std::make_shared<tip::CupsPrinters>();
    bool dataGiven = parser.isSet(dataDirectory);
    if (dataGiven) environment.dataDirectory = parser.value(dataDirectory).toStdString();

    tip::gui::BoxPrompter prompter;
    tip::gui::SplashWindow splash;
    splash.show();
    tip::gui::MainWindow window(environment, prompter);
    prompter.setParent(&window);
    if (!window.startUp(&splash, dataGiven)) return window.exitCode();
    window.show();
    splash.close();
    if (window.environment().dataDirectory.empty()) window.askForDataDirectory();
    return app.exec();
}

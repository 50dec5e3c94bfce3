// render-pcl: the pages of a print file as a PDF file, without a data set.
#include <memory>
#include <string>
#include <utility>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "storage/file_access.h"

namespace tip::batch {

// Reads the print file whole, renders it in memory and writes the PDF file as the last step, so a
// refusal on the way leaves an earlier PDF file untouched.
int renderPcl(const Environment& environment, const std::string& printFile,
              const std::string& pdfFile, Streams io) {
    if (pdfFile.empty()) {
        io.err << "render-pcl must name the PDF file; the name given is empty.\n";
        return ExitRefused;
    }
    std::filesystem::path in = environment.currentDirectory / printFile;
    std::filesystem::path out = environment.currentDirectory / pdfFile;
    // Returns the exit code so that a caller can write `return notMade(...)`. `why` continues the
    // sentence after the name of the print file, so it must start with a verb, as in "holds more
    // than ...".
    auto notMade = [&](const std::string& why) {
        io.err << "The PDF file " << out.string() << " could not be made: the print file "
               << in.string() << ' ' << why << ".\n";
        return ExitRefused;
    };
    // The print file under another name, or a link to it, would be replaced by its
    // own pages.
    std::error_code error;
    // With an error code given, a failed comparison returns false and does not throw. A PDF file
    // that does not exist yet therefore passes this test.
    if (std::filesystem::equivalent(in, out, error)) {
        io.err << "The PDF file " << out.string() << " is the print file " << in.string()
               << ": name another file for the PDF.\n";
        return ExitRefused;
    }
    // A print file is read whole: one larger than any report is refused before it
    // takes the memory.
    std::uintmax_t size = std::filesystem::file_size(in, error);
    // file_size sets `error` anew, and on failure returns the largest possible value. Without the
    // test of `error`, a missing file would be refused as too large; this way it goes on to
    // readWholeFile, whose failure is told below.
    if (!error && size > MaxFileBytes) {
        // Shifting right by 20 divides by 1048576, turning bytes into MB: 67108864 would be shown
        // as 64.
        return notMade("holds more than " + std::to_string(MaxFileBytes >> 20) +
                       " MB, more than any report of the program");
    }
    std::optional<std::string> stream = readWholeFile(in);
    if (!stream) {
        io.err << "The print file " << in.string() << " could not be read.\n";
        return ExitRefused;
    }
    std::optional<std::string> pdf;
    std::string refusal;
    // `pdf` stays empty in two ways: the renderer gives a reason in `refusal`, which is passed on,
    // or there is no renderer or no reason, and the general message below is used.
    if (environment.renderer) pdf = environment.renderer->pdf(*stream, refusal);
    if (!pdf && !refusal.empty()) return notMade(refusal);
    if (!pdf) {
        io.err << "The PDF file " << out.string() << " could not be made.\n";
        return ExitRefused;
    }
    WriteStatus status = replaceReportFile(out, *pdf);
    if (!status.ok()) {
        io.err << status.error << '\n';
        return ExitRefused;
    }
    io.out << "Wrote the pages of " << in.string() << " into " << out.string() << ".\n";
    return ExitOk;
}

void addRenderPclCommand(CommandLine& line) {
    // Shared with the callback, because the parser fills both names after this function has
    // returned.
    auto files = std::make_shared<std::pair<std::string, std::string>>();
    auto* command = line.app().add_subcommand(
        "render-pcl",
        "Render PCL: write the pages of a print file the program wrote (tip.out, or what a "
        "printer was sent) into a PDF file, as the printer would print them; needs no data "
        "directory. The PDF file is replaced whole or left as it was; it may not be the print "
        "file itself, and a print file past the bounds of a PDF file (below) is refused");
    command->add_option("print-file", files->first, "The print file (PCL) to read")->required();
    command->add_option("pdf-file", files->second, "The PDF file to write")->required();
    // The callback does not render; it hands `line` the function to run, one that takes no data
    // set. `line` is captured by reference and so must still exist when the command line is
    // parsed.
    command->callback([&line, files] {
        line.chooseWithoutDataSet([files](const Environment& environment, Streams io) {
            return renderPcl(environment, files->first, files->second, io);
        });
    });
}

}  // namespace tip::batch

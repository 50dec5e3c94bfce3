// A printer system for tests: the printers it is given, and every job sent to them
// recorded; it refuses jobs with a reason when told to.
#pragma once

#include <string>
#include <vector>

#include "print/printer_system.h"

namespace tip::test {

class RecordingPrinters : public PrinterSystem {
  public:
    struct Job {
        std::string port;
        std::string title;
        std::string bytes;
    };

    explicit RecordingPrinters(std::vector<InstalledPrinter> printers)
        : printers_(std::move(printers)) {}

    std::vector<InstalledPrinter> installedPrinters() const override { return printers_; }

    std::string sendRaw(const std::string& port, const std::string& title,
                        std::string_view bytes) override {
        if (!refusal.empty()) return refusal;
        jobs.push_back({port, title, std::string(bytes)});
        return {};
    }

    std::vector<Job> jobs;
    std::string refusal;  // when set, every job is refused with this reason

  private:
    std::vector<InstalledPrinter> printers_;
};

}  // namespace tip::test

// A renderer for tests: every print stream it is asked to draw recorded, and a PDF
// that names the stream it came from, or none when told to fail or to refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "print/printer_system.h"

namespace tip::test {

class RecordingRenderer : public DocumentRenderer {
  public:
    std::optional<std::string> pdf(std::string_view printStream, std::string& why) override {
        streams.emplace_back(printStream);
        if (!refusal.empty()) why = refusal;
        if (fails || !refusal.empty()) return std::nullopt;
        return pdfOf(printStream);
    }

    // The document this renderer makes of `printStream`.
    static std::string pdfOf(std::string_view printStream) {
        return "%PDF-recorded\n" + std::string(printStream);
    }

    std::vector<std::string> streams;
    bool fails = false;
    std::string refusal;  // when not empty, the stream passed a bound: no PDF, and this says why
};

}  // namespace tip::test

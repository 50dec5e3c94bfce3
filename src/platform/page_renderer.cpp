#include "platform/page_renderer.h"

namespace tip {

std::optional<std::string> renderPdf(const PrintedDocument&) {
    return std::nullopt;
}

PageImage renderPageImage(const PrintedPage&, double) {
    return {};
}

std::optional<std::string> CairoRenderer::pdf(std::string_view printStream) {
    return renderPdf(interpretPrintStream(printStream));
}

}  // namespace tip

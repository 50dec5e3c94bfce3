/*
 * Runs pdftotext on a PDF and turns its bounding-box markup into pages of words for the tests to
 * measure. The output is held as one string and scanned once, tag by tag: a page tag opens a new
 * entry, and each word tag after it adds to the latest page. Unreadable input is reported as a
 * test failure, not thrown.
 */
#include "platform/pdf_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace tip::test {

namespace {

std::string commandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    return output;
}

double attribute(std::string_view tag, std::string_view name) {
    // The leading space and the =" make the key match a whole attribute name; stod then stops at
    // the closing quote, so width="612.0" gives 612. A missing attribute gives -1.
    std::string key = " " + std::string(name) + "=\"";
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return -1;
    return std::stod(std::string(tag.substr(at + key.size())));
}

std::string unescaped(std::string_view text) {
    static const std::pair<std::string_view, char> Entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string plain;
    // One pass, never rescanning what it wrote: "&amp;lt;" becomes "&lt;", not "<".
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (auto [entity, c] : Entities) {
            if (text.substr(i, entity.size()) == entity) {
                plain += c;
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += text[i];
    }
    return plain;
}

}  // namespace

std::vector<PdfPage> readPdfWords(const std::filesystem::path& pdf) {
    std::string html = commandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
    std::vector<PdfPage> pages;
    std::string_view rest = html;
    for (std::size_t at = rest.find('<'); at != std::string_view::npos; at = rest.find('<')) {
        rest.remove_prefix(at);
        std::size_t end = rest.find('>');
        if (end == std::string_view::npos) break;
        std::string_view tag = rest.substr(0, end + 1);
        rest.remove_prefix(end + 1);
        if (tag.starts_with("<page ")) {
            pages.push_back({attribute(tag, "width"), attribute(tag, "height"), {}});
        } else if (tag.starts_with("<word ") && !pages.empty()) {
            // The tag is already removed, so rest begins with the word's own text.
            std::size_t close = rest.find("</word>");
            pages.back().words.push_back({unescaped(rest.substr(0, close)), attribute(tag, "xMin"),
                                          attribute(tag, "yMin"), attribute(tag, "xMax"),
                                          attribute(tag, "yMax")});
        }
    }
    // Error output was merged into html, so the failure message carries pdftotext's own reason.
    if (html.find("<doc>") == std::string::npos)
        ADD_FAILURE() << "pdftotext could not read " << pdf << ": " << html;
    return pages;
}

}  // namespace tip::test

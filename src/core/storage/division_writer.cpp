/*
 * Turns one division of the data set into the bytes of its file: a header line, then one block for
 * each of its projects. divisionFileBytes walks the projects in listing order and picks those of
 * the division, and appendProject adds each block to the same string. Values are neither checked
 * nor quoted here, so a comma inside one would split it in two when read back.
 */
#include "storage/division_writer.h"

#include "text/blanks.h"
#include "text/number_format.h"

namespace tip {
namespace {

constexpr const char* LineEnd = "\r\n";

void appendProject(std::string& out, const DataSet& data, const Project& project, int kind) {
    // The reader takes this line without looking at its content, but it must be there: without it
    // the field line would be skipped instead.
    out += "   ";
    out += LineEnd;
    for (int i = 1; i <= DivisionFileFieldCount; ++i) {
        if (i > 1) out += ',';
        out += trimBlanks(project.field(i));
    }
    if (kind == 2) {
        out += ',';
        out += trimBlanks(project.field(field::tableGroup));
    }
    out += LineEnd;
    for (int i = 1; i <= project.descriptionCount; ++i) {
        out += project.descriptionLine(i);
        out += LineEnd;
    }
    out += "DesEnd";
    out += LineEnd;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        // The blank first item keeps the row from being read as the block's end. With seven year
        // columns a row holds 2 + 7 * 2 = 16 items.
        out += "   ,";
        if (row.fundSourceIndex >= 1 &&
            row.fundSourceIndex <= static_cast<int>(data.fundSources.size())) {
            out += trimBlanks(data.fundSource(row.fundSourceIndex).code);
        }
        for (int c = 1; c <= YearColumnCount; ++c) {
            out += ',';
            appendWrittenAmount(out, row.amount(c));
            out += ',';
            out += row.phase(c);
        }
        out += LineEnd;
    }
    out += "End";
    out += LineEnd;
}

}  // namespace

void appendWrittenAmount(std::string& out, const Amount& amount) {
    if (amount.isNumber()) {
        appendAsNumber(out, amount.value());
    } else if (amount.isText()) {
        out += amount.textValue();
    }
}

std::string divisionFileBytes(const DataSet& data, int d) {
    const Division& division = data.division(d);
    std::string out;
    out.reserve(static_cast<std::size_t>(division.projectCount) * 3072 + 128);
    out += std::to_string(division.kind);
    out += ' ';
    out += trimBlanks(division.tipPrefix);
    out += ' ';
    out += trimBlanks(division.headerTag);
    out += ' ';
    out += trimBlanks(division.name);
    out += LineEnd;
    for (int k = 1; k <= data.projectCount; ++k) {
        const Project& project = data.project(data.orderAt(k));
        if (project.divisionIndex == d) appendProject(out, data, project, division.kind);
    }
    return out;
}

}  // namespace tip

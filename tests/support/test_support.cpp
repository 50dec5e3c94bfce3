/*
 * Support for tests that work on real files: temporary directories, fixture copies, whole-file
 * reads and writes, tree snapshots, and comparisons that explain a mismatch. File helpers throw on
 * failure, while the comparisons report through GoogleTest. For comparing texts, sameLines cuts
 * both into pieces with piecesOf, walks them in step and has shown describe the first pair that
 * differs.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "model/data_error.h"

namespace tip::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tip-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so afterwards pattern holds the path of the
    // directory made.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken write permission from the directory, which would stop its entries
    // being removed. Errors go to ec because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path fixturePath(std::string_view name) {
    return fs::path(TIP_FIXTURES_DIR) / name;
}
fs::path demoPath() {
    return fs::path(TIP_DEMO_DIR);
}

void copyFixture(std::string_view name, const fs::path& into) {
    fs::create_directories(into);
    // Copying over an earlier copy replaces files of the same name but leaves extra ones in place.
    fs::copy(fixturePath(name), into,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, since the stream stays failed through the write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string snapshotTree(const fs::path& directory) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(directory);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        // symlink_status looks at the link itself, so a link is recorded by its target's path and
        // a dangling one does not throw.
        fs::file_status status = fs::symlink_status(path);
        // The mode appears in decimal: 0644 reads as 420.
        std::string what = "mode " + std::to_string(static_cast<int>(status.permissions()));
        if (fs::is_symlink(status)) {
            what += " link to " + fs::read_symlink(path).string();
        } else if (fs::is_regular_file(status)) {
            what += " file of " + std::to_string(fs::file_size(path)) + " bytes: " + readFile(path);
        } else {
            what += " kind " + std::to_string(static_cast<int>(status.type()));
        }
        // Relative names let snapshots of two different directories be compared; the map supplies
        // the order, which directory iteration does not guarantee.
        entries[path.lexically_relative(directory).string()] = what;
    }
    std::string snapshot;
    for (const auto& [name, what] : entries)
        snapshot += name + ": " + what + "\n";
    return snapshot;
}

std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

namespace {

// One line of a text and whether it is the text's last piece: the empty piece after
// a final CR LF, or a last line without one.
struct Piece {
    // A view into the text given to piecesOf, which must outlive the piece.
    std::string_view text;
    bool last;
    bool operator==(const Piece&) const = default;
};

// Ends with exactly one last piece, even for empty text: "a\r\n" gives "a" and an empty last
// piece, "a\r\nb" gives "a" and a last "b".
std::vector<Piece> piecesOf(std::string_view text) {
    std::vector<Piece> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            pieces.push_back({text.substr(start), true});
            return pieces;
        }
        pieces.push_back({text.substr(start, end - start), false});
        start = end + 2;
    }
}

std::string shown(const std::vector<Piece>& pieces, std::size_t i) {
    if (i >= pieces.size() || (pieces[i].last && pieces[i].text.empty())) return "(the text ends)";
    // PrintToString quotes the line and escapes control characters, so invisible differences show.
    std::string line = testing::PrintToString(std::string(pieces[i].text));
    return pieces[i].last ? line + " (the text ends without CR LF)" : line;
}

}  // namespace

testing::AssertionResult sameLines(std::string_view actual, std::string_view expected,
                                   int firstLine) {
    std::vector<Piece> want = piecesOf(expected);
    std::vector<Piece> got = piecesOf(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i])
        ++i;
    if (i == want.size() && i == got.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "line " << firstLine + static_cast<int>(i)
           << " differs\n  expected: " << shown(want, i) << "\n  actual:   " << shown(got, i);
}

void expectDataError(const std::function<void()>& action, const std::string& message, Beeps beeps) {
    try {
        action();
        ADD_FAILURE() << "no error; expected: " << message;
    } catch (const DataError& e) {
        // message is a std::string, so this compares characters, not pointers. Exceptions of other
        // types pass through to the caller.
        EXPECT_EQ(e.what(), message);
        EXPECT_EQ(e.beeps(), beeps == Beeps::Follow);
    }
}

Environment environmentFor(const fs::path& data, const fs::path& program) {
    fs::create_directories(program);
    Environment environment;
    environment.dataDirectory = data;
    environment.programDirectory = program;
    environment.currentDirectory = program;
    // A fixed time keeps results that depend on the clock the same on every run.
    environment.clock = [] { return DateTime{2026, 12, 15, 9, 30}; };
    return environment;
}

}  // namespace tip::test

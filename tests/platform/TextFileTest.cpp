/*
 * Tests TextReader's line and character reading and TextWriter's line-end writing on files written
 * into a temporary folder. The reader is expected to act like a text-mode stream: CR LF becomes
 * LF, a lone CR stays data, and Ctrl-Z ends the input. Its results must not change with the block
 * size it reads in. The writer turns each LF into CR LF and reports a failed open, and a failed
 * write at close. The helpers readAll and readChars drive the reader's two interfaces, and readAll
 * is the reference the view-based reading is compared with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TempDir.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

using quarn::TextReader;
using quarn::TextWriter;

namespace {
// Reads every line with the copying readLine and expects open to succeed and the loop to end at
// end of input, not on a read error.
std::vector<std::string> readAll(const std::string& path) {
    TextReader r;
    EXPECT_TRUE(r.open(path));
    std::vector<std::string> lines;
    std::string line;
    while (r.readLine(line)) lines.push_back(line);
    EXPECT_FALSE(r.failed());
    return lines;
}

std::string readChars(const std::string& path) {
    TextReader r;
    EXPECT_TRUE(r.open(path));
    std::string out;
    // get gives EOF as an int, so c must be an int to tell it apart from a byte; each byte is then
    // narrowed back to char.
    for (int c; (c = r.get()) != EOF;) out.push_back(static_cast<char>(c));
    return out;
}
}  // namespace

TEST(TextReader, LinesAsTextModeSeesThem) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},        // last line without LF
        {"a\rb\n", {"a\rb"}},        // a lone CR is data
        {"a\r\r\nb", {"a\r", "b"}},  // only the CR right before LF goes
        {"a\nb\x1A"
         "c\nd\n",
         {"a", "b"}},  // Ctrl-Z ends the input
        {"\x1A"
         "abc\n",
         {}},
        {"", {}},
        {"\n\n", {"", ""}},
        {"x\r", {"x\r"}},  // a CR before the physical end stays
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::string p = dir.write("in.txt", c.bytes);
        EXPECT_EQ(readAll(p), c.lines) << "input: " << testing::PrintToString(c.bytes);
    }
}

TEST(TextReader, CharactersAsTextModeSeesThem) {
    TempDir dir;
    EXPECT_EQ(readChars(dir.write("a",
                                  "a\r\nb\rc\x1A"
                                  "d")),
              "a\nb\rc");
    EXPECT_EQ(readChars(dir.write("b", "")), "");
}

TEST(TextReader, CrLfSplitAcrossBlocks) {
    TempDir dir;
    // With 2^20 − 1 bytes before it, the CR sits at offset 2^20 − 1 and its LF at 2^20, so any
    // power-of-two block of at most 2^20 bytes reads them in separate blocks.
    std::string big((1 << 20) - 1, 'x');
    std::string p = dir.write("in.txt", big + "\r\nend\r\n");
    auto lines = readAll(p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], big);
    EXPECT_EQ(lines[1], "end");
    // The characters are the big line, one LF for the first CR LF, then "end" and its LF, which
    // gives big.size() + 5.
    EXPECT_EQ(readChars(p).size(), big.size() + 5);
}

TEST(TextReader, TenMegabyteLine) {
    TempDir dir;
    std::string big(10 * 1024 * 1024, 'q');
    // The lone CR inside the line must stay as data, while only the CR before the final LF is
    // dropped.
    big[12345] = '\r';
    std::string p = dir.write("in.txt", big + "\r\nz");
    auto lines = readAll(p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], big);
    EXPECT_EQ(lines[1], "z");
}

TEST(TextReader, EndedWithNewlineFlag) {
    TempDir dir;
    TextReader r;
    ASSERT_TRUE(r.open(dir.write("in.txt", "a\r\nb")));
    std::string line;
    bool nl = false;
    ASSERT_TRUE(r.readLine(line, &nl));
    EXPECT_TRUE(nl);
    ASSERT_TRUE(r.readLine(line, &nl));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(nl);
    EXPECT_FALSE(r.readLine(line, &nl));
}

TEST(TextReader, MissingFileIsReported) {
    TempDir dir;
    TextReader r;
    EXPECT_FALSE(r.open(dir.file("nope.txt")));
    EXPECT_NE(r.error().find("nope.txt"), std::string::npos);
}

TEST(TextReader, ReadErrorIsReported) {
    TempDir dir;
    TextReader r;
#ifdef _WIN32
    // A folder does not open for reading on Windows.
    EXPECT_FALSE(r.open(dir.path().string()));
    // On Windows the test ends here, and the rest runs only where a folder opens.
    return;
#endif
    // A folder opens for reading on Linux but every read fails.
    ASSERT_TRUE(r.open(dir.path().string()));
    std::string line;
    EXPECT_FALSE(r.readLine(line));
    EXPECT_TRUE(r.failed());
}

TEST(TextWriter, EveryLfBecomesCrLf) {
    TempDir dir;
    quarn::ArchivosLlamada llamada;
    TextWriter w;
    ASSERT_TRUE(w.open(dir.file("out.txt"), llamada));
    w << "a\nb\r\n"
      << "\n\n"
      << "tail";
    ASSERT_TRUE(w.close());
    // A CR already before an LF is kept, so "b\r\n" becomes b CR CR LF, and "tail" gets no line
    // end added.
    EXPECT_EQ(dir.read("out.txt"), "a\r\nb\r\r\n\r\n\r\ntail");
}

TEST(TextWriter, LargeWritesCrossTheBuffer) {
    TempDir dir;
    std::string chunk(3 * 1024 * 1024, '\n');
    quarn::ArchivosLlamada llamada;
    TextWriter w;
    ASSERT_TRUE(w.open(dir.file("out.txt"), llamada));
    w.write(chunk);
    ASSERT_TRUE(w.close());
    std::string got = dir.read("out.txt");
    // Each of the 3 MiB of LF bytes becomes two bytes, so the file holds 6 MiB.
    ASSERT_EQ(got.size(), 2 * chunk.size());
    EXPECT_EQ(got.substr(0, 4), "\r\n\r\n");
}

TEST(TextWriter, FailuresAreReported) {
    TempDir dir;
    quarn::ArchivosLlamada llamada;
    TextWriter missing;
    EXPECT_FALSE(missing.open(dir.file("no/such/folder.txt"), llamada));
    EXPECT_FALSE(missing.ok());

    TextWriter full;
    ASSERT_TRUE(full.open("/dev/full", llamada));
    // The failed write is checked only through close, which must return false and leave an error
    // text.
    full << "data that cannot be stored\n";
    EXPECT_FALSE(full.close());
    EXPECT_FALSE(full.error().empty());
}

TEST(TextReader, TinyBlocksGiveTheSameLines) {
    TempDir dir;
    std::string p = dir.write("in.txt",
                              "ab\r\ncd\r\r\n\r\nx\ry\x1A"
                              "zz\n");
    // Blocks of 1, 2, 3 and 5 bytes split the CR LF pairs at different points. The Ctrl-Z drops
    // "zz\n", and CR CR LF leaves one CR on "cd".
    for (size_t block : {1, 2, 3, 5}) {
        TextReader r(block);
        ASSERT_TRUE(r.open(p));
        std::vector<std::string> lines;
        std::string line;
        while (r.readLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd\r", "", "x\ry"})) << "block " << block;
    }
}

TEST(TextReader, LinesAsViewsMatchCopiedLines) {
    const std::string inputs[] = {
        "a\r\nb\r\n",
        "a\nb",
        "a\rb\n",
        "a\r\r\nb",
        "a\nb\x1A"
        "c\nd\n",
        "",
        "\n\n",
        "x\r",
        "ab\r\ncd\r\r\n\r\nx\ry\x1A"
        "zz\n",
        "first line\r\nsecond, longer line\r\n\r\nlast",
    };
    TempDir dir;
    for (const std::string& bytes : inputs) {
        std::string p = dir.write("in.txt", bytes);
        // The copying readLine with the default block is the reference that every block size of
        // the view-based readLine must match.
        const std::vector<std::string> expected = readAll(p);
        for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, TextReader::kDefaultBlock}) {
            TextReader r(block);
            ASSERT_TRUE(r.open(p));
            std::vector<std::string> lines;
            std::string_view line;
            // scratch is passed to each call, and each view is copied into lines at once, so no
            // view is kept across calls.
            std::string scratch;
            while (r.readLine(line, scratch)) lines.emplace_back(line);
            EXPECT_FALSE(r.failed());
            EXPECT_EQ(lines, expected) << "block " << block << " input: " << testing::PrintToString(bytes);
        }
    }
}

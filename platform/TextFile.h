// Text files read and written the way the Windows runtime's text mode does, on every platform.
// Reading: a CR right before an LF is dropped, any other CR is kept, and the first byte 0x1A ends the
// input as the physical end does. Writing: every LF goes out as CR LF. Both work in large blocks.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SalidaArchivo.h"

namespace quarn {

class ArchivosLlamada;

// Reads a text file line by line (or character by character) in text mode.
// Not thread-safe: one reader per thread.
class TextReader {
  public:
    static constexpr size_t kDefaultBlock = 1 << 20;
    // `blockSize` is the size of each read from the file (tests use tiny blocks to cross boundaries).
    explicit TextReader(size_t blockSize = kDefaultBlock) : block_(blockSize ? blockSize : 1) {}
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens `path` for reading. Returns false (and sets error()) when it cannot be opened.
    bool open(const std::string& path);
    // Opens the file `path` of the call `llamada` where the call reads it (ArchivosLlamada::lectura: the
    // path it resolved, or an output's file apart); errors name `path`.
    bool open(const std::string& path, const ArchivosLlamada& llamada);
    // As above when `llamada` is given, else by the name `path` itself (a tool that runs without a call).
    bool open(const std::string& path, const ArchivosLlamada* llamada) {
        return llamada != nullptr ? open(path, *llamada) : open(path);
    }
    bool isOpen() const { return file_ != nullptr; }

    // Reads the next line into `line`, without its line end. Returns false at the end of the input
    // (nothing read) or on a read error (see failed()). A last line without LF is still returned.
    // `endedWithNewline`, when given, tells whether the line was closed by an LF.
    bool readLine(std::string& line, bool* endedWithNewline = nullptr);
    // As readLine, with `line` viewing the read buffer when the whole line is already in it (no copy),
    // else viewing `scratch`, which then holds it. `line` stays valid until the next read.
    bool readLine(std::string_view& line, std::string& scratch, bool* endedWithNewline = nullptr);

    // Takes up to `max` lines lying whole, line end included, in the bytes already read, and sets
    // `lines[i]` to each one's text without its line end (as readLine gives it); returns how many.
    // Returns 0 when the next line is not wholly read yet or nothing is left: readLine then reads it.
    // The views stay valid until the next read.
    size_t takeLineViews(std::string_view* lines, size_t max);

    // Reads the next character after text-mode translation; returns EOF at the end or on error.
    int get();

    // Takes, from the bytes already read, up to `maxLines` whole lines that a text-mode round trip
    // leaves unchanged (each ends in CR LF and is not empty) and sets `span` to their raw bytes, CR LF
    // included; returns how many were taken. Returns 0 (span empty) when the next line is not of that
    // form or not wholly read yet: readLine then reads it. `span` stays valid until the next read.
    size_t takeLines(std::string_view& span, size_t maxLines);

    // True once a read error happened (the end of the input is not an error).
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    void close();

  private:
    bool fill();
    bool openAs(const std::string& path, const std::string& name);

    size_t block_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buf_;  // one block, left uninitialised: it is always filled before it is read
    size_t pos_ = 0;
    size_t len_ = 0;
    bool eof_ = false;  // no more bytes will come from the file (end, 0x1A or error)
    bool failed_ = false;
    std::string error_;
    std::string path_;
};

// Writes a text file in text mode through a large buffer. Every failure (open, write, flush, close)
// is kept and reported by ok()/error(); nothing is swallowed. Not thread-safe.
class TextWriter {
  public:
    static constexpr size_t kDefaultBlock = 1 << 20;
    // `blockSize` is the buffer flushed to the file in one write (at least 2 bytes).
    explicit TextWriter(size_t blockSize = kDefaultBlock) : block_(blockSize < 2 ? 2 : blockSize) {}
    // Closes the output; one written apart and not closed is discarded instead.
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Opens the output `path` of the call `llamada` (SalidaArchivo): where it stands, or apart when it is
    // a file the call reads; refused when it is another of its outputs. close() then hands the file
    // apart to the call. Returns false on failure, error() naming `path`.
    bool open(const std::string& path, ArchivosLlamada& llamada);
    bool isOpen() const { return file_ != nullptr; }
    // True when the open output is being written apart.
    bool writtenApart() const { return salida_.apartada(); }

    // Appends `text`, writing each LF as CR LF.
    void write(std::string_view text);
    // Appends `bytes` as they are: for text already in the file's form, such as TextReader::takeLines
    // returns.
    void writeRaw(std::string_view bytes);
    TextWriter& operator<<(std::string_view text) {
        write(text);
        return *this;
    }
    // Pushes buffered bytes to the operating system. Returns ok().
    bool flush();
    // Flushes and closes; returns true when every write, the flush and the close succeeded. An output
    // written apart is first put on disk, then handed to its call when whole, else removed.
    bool close();
    // Closes without delivering: an output written apart is removed, one in place keeps what it got.
    void discard();

    bool ok() const { return !failed_; }
    const std::string& error() const { return error_; }

  private:
    void fail(const char* what);
    void drain();

    size_t block_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buf_;  // taken at the first write, so outputs that stay empty cost no block
    size_t used_ = 0;
    bool failed_ = false;
    std::string error_;
    std::string path_;
    SalidaArchivo salida_;
};

// Appends every non-empty line of `from` to `to`, each followed by a line end, in order: lines that a
// text-mode round trip leaves unchanged go over as raw bytes. Read failures show in from.failed(),
// write failures in to.ok().
void copyNonEmptyLines(TextReader& from, TextWriter& to);

}  // namespace quarn

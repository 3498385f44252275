/*
 * Reads text line by line and writes it with CRLF line ends, over stdio streams whose own
 * buffering is turned off. TextReader reads whole blocks of block_ bytes into buf_, with pos_ and
 * len_ marking the unread bytes. Its line functions either copy a line into a string or return
 * views into buf_, and those views stay valid only until the next fill. TextWriter turns each LF
 * into CRLF in its own buffer and sends it out with fwrite. It opens and closes through a
 * SalidaArchivo, so an output written apart is handed over only when it is closed without failure.
 */
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/ArchivosLlamada.h"

namespace quarn {

namespace {
// A byte of this value ends the text being read (see fill).
constexpr char kCtrlZ = 0x1A;

std::string describe(const char* what, const std::string& path, int err) {
    return std::string(what) + " " + path + ": " + std::strerror(err);
}
}  // namespace

TextReader::~TextReader() {
    close();
}

bool TextReader::open(const std::string& path) {
    return openAs(path, path);
}

bool TextReader::open(const std::string& path, const ArchivosLlamada& llamada) {
    // Opens the path the call gives for reading `path`, while error messages name `path` as the
    // caller wrote it.
    return openAs(llamada.lectura(path), path);
}

bool TextReader::openAs(const std::string& path, const std::string& name) {
    // Every piece of state is reset before the open, so a failed open leaves no bytes or error
    // from an earlier file.
    close();
    path_ = name;
    failed_ = false;
    error_.clear();
    eof_ = false;
    pos_ = len_ = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error_ = describe("cannot open", name, errno);
        return false;
    }
    // stdio's own buffer would only add a copy: we read whole blocks ourselves.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    // Not zeroed: clearing a fresh block costs a page fault per page before any byte is read.
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(block_);
    return true;
}

void TextReader::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool TextReader::fill() {
    if (eof_ || file_ == nullptr) return false;
    pos_ = 0;
    len_ = std::fread(buf_.get(), 1, block_, file_);
    // A short read marks the end, so fill does not read again. A full block leaves eof_ false, and
    // the next fill may then read 0 bytes.
    if (len_ < block_) {
        if (std::ferror(file_)) {
            failed_ = true;
            error_ = describe("cannot read", path_, errno);
        }
        eof_ = true;
    }
    // Text mode treats Ctrl-Z as the end of the file.
    if (const void* z = std::memchr(buf_.get(), kCtrlZ, len_)) {
        len_ = static_cast<size_t>(static_cast<const char*>(z) - buf_.get());
        eof_ = true;
    }
    // False both at the end and on a read error; failed_ tells the two apart.
    return len_ > 0;
}

bool TextReader::readLine(std::string& line, bool* endedWithNewline) {
    line.clear();
    if (endedWithNewline) *endedWithNewline = false;
    bool any = false;
    for (;;) {
        // A line that crosses a block boundary is built up across several fills.
        if (pos_ == len_ && !fill()) break;
        any = true;
        const char* start = buf_.get() + pos_;
        const void* nl = std::memchr(start, '\n', len_ - pos_);
        if (nl == nullptr) {
            line.append(start, len_ - pos_);
            pos_ = len_;
            continue;
        }
        size_t n = static_cast<size_t>(static_cast<const char*>(nl) - start);
        line.append(start, n);
        pos_ += n + 1;
        // Only one CR directly before an LF is removed; a last line without an LF keeps a trailing
        // CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (endedWithNewline) *endedWithNewline = true;
        return true;
    }
    // Even a partial line returns false after a read error; an empty file gives false with no
    // error.
    return any && !failed_;
}

bool TextReader::readLine(std::string_view& line, std::string& scratch, bool* endedWithNewline) {
    const char* start = buf_.get() + pos_;
    // When no bytes are left, or the line is not complete in buf_, the copying path reads it,
    // refilling buf_ as needed.
    const void* nl = pos_ < len_ ? std::memchr(start, '\n', len_ - pos_) : nullptr;
    if (nl == nullptr) {
        // The line runs past the bytes read so far (or none are left): read it by copying.
        bool leida = readLine(scratch, endedWithNewline);
        line = scratch;
        return leida;
    }
    size_t n = static_cast<size_t>(static_cast<const char*>(nl) - start);
    pos_ += n + 1;
    if (n > 0 && start[n - 1] == '\r') --n;
    // The view points into buf_ and is overwritten by the next fill.
    line = std::string_view(start, n);
    if (endedWithNewline) *endedWithNewline = true;
    return true;
}

// Takes only lines that are complete within the current buffer and never refills it. A partial
// line stays unread, so a result of 0 means readLine must be used next.
size_t TextReader::takeLineViews(std::string_view* lines, size_t max) {
    const char* const end = buf_.get() + len_;
    const char* line = buf_.get() + pos_;
    size_t taken = 0;
    while (taken < max && line < end) {
        const void* nl = std::memchr(line, '\n', static_cast<size_t>(end - line));
        if (nl == nullptr) break;
        const char* lf = static_cast<const char*>(nl);
        const size_t n = static_cast<size_t>(lf - line);
        lines[taken++] = std::string_view(line, n > 0 && lf[-1] == '\r' ? n - 1 : n);
        line = lf + 1;
    }
    pos_ = static_cast<size_t>(line - buf_.get());
    return taken;
}

// Takes a run of lines that already end in CRLF, as a single span to be written back unchanged. It
// stops at the first line that does not. For "ab\r\n\r\ncd\n" it takes "ab\r\n" and returns 1,
// because the next line has fewer than two bytes before its LF.
size_t TextReader::takeLines(std::string_view& span, size_t maxLines) {
    const char* start = buf_.get() + pos_;
    const char* end = buf_.get() + len_;
    const char* line = start;
    size_t taken = 0;
    while (taken < maxLines && line < end) {
        const void* nl = std::memchr(line, '\n', static_cast<size_t>(end - line));
        if (nl == nullptr) break;
        const char* lf = static_cast<const char*>(nl);
        // At least one byte before the CR: an empty line is not written back, a lone LF gains a CR.
        if (lf - line < 2 || lf[-1] != '\r') break;
        line = lf + 1;
        ++taken;
    }
    span = std::string_view(start, static_cast<size_t>(line - start));
    pos_ += span.size();
    return taken;
}

// Turns CRLF into '\n', including when the CR is the last byte of a block; a lone CR is returned
// as '\r'. The value is returned as unsigned char, so a byte of 0x80 or above never equals EOF.
int TextReader::get() {
    if (pos_ == len_ && !fill()) return EOF;
    char c = buf_[pos_++];
    if (c == '\r') {
        if (pos_ == len_ && !fill()) return '\r';
        if (buf_[pos_] == '\n') {
            ++pos_;
            return '\n';
        }
    }
    return static_cast<unsigned char>(c);
}

TextWriter::~TextWriter() {
    // An output written apart replaces a file only when closed on purpose: one left open (an exception
    // on the way) is removed, not delivered half-written.
    if (salida_.apartada()) {
        discard();
    } else {
        close();
    }
}

bool TextWriter::open(const std::string& path, ArchivosLlamada& llamada) {
    close();
    path_ = path;
    failed_ = false;
    error_.clear();
    used_ = 0;
    // flujoDeSalida closes the descriptor and keeps errno when it cannot make the stream, so
    // SalidaArchivo can report the failure.
    file_ = salida_.abrir(path, llamada, static_cast<std::FILE*>(nullptr), flujoDeSalida);
    if (file_ != nullptr) return true;
    failed_ = true;
    error_ = salida_.error();
    return false;
}

void TextWriter::fail(const char* what) {
    // Only the first failure is kept as the error.
    if (!failed_) error_ = describe(what, path_, errno);
    failed_ = true;
}

void TextWriter::drain() {
    if (used_ == 0 || file_ == nullptr) return;
    // After a failure, buffered bytes are dropped unwritten, but the buffer is still emptied for
    // reuse.
    if (!failed_ && std::fwrite(buf_.get(), 1, used_, file_) != used_) fail("cannot write");
    used_ = 0;
}

void TextWriter::write(std::string_view text) {
    // Writing while no file is open counts as a failure, recorded once.
    if (file_ == nullptr) {
        if (!failed_) {
            failed_ = true;
            error_ = "write to a file that is not open: " + path_;
        }
        return;
    }
    if (!buf_ && !text.empty()) buf_ = std::make_unique_for_overwrite<char[]>(block_);
    while (!text.empty()) {
        // Worst case every byte is an LF and doubles.
        if (block_ - used_ < 2) drain();
        size_t room = (block_ - used_) / 2;
        size_t take = text.size() < room ? text.size() : room;
        const char* src = text.data();
        char* dst = buf_.get() + used_;
        size_t i = 0;
        while (i < take) {
            const void* nl = std::memchr(src + i, '\n', take - i);
            size_t n = nl ? static_cast<size_t>(static_cast<const char*>(nl) - (src + i)) : take - i;
            std::memcpy(dst, src + i, n);
            dst += n;
            i += n;
            if (nl) {
                *dst++ = '\r';
                *dst++ = '\n';
                // Skips the LF that has just been written out as CRLF.
                ++i;
            }
        }
        used_ = static_cast<size_t>(dst - buf_.get());
        text.remove_prefix(take);
    }
}

// The bytes are copied as they are, with no LF translation, as for the CRLF spans from takeLines.
void TextWriter::writeRaw(std::string_view bytes) {
    if (file_ == nullptr) return write(bytes);  // records the write to a file that is not open
    if (bytes.empty()) return;
    if (bytes.size() >= block_ / 2) {
        // Straight to the file: copying a large span through the buffer would only add a copy.
        drain();
        if (!failed_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            fail("cannot write");
        return;
    }
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(block_);
    // Because the span is under half a block, it always fits once the buffer is drained.
    if (block_ - used_ < bytes.size()) drain();
    std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool TextWriter::flush() {
    drain();
    if (file_ != nullptr && !failed_ && std::fflush(file_) != 0) fail("cannot write");
    return !failed_;
}

bool TextWriter::close() {
    if (file_ == nullptr) return !failed_;
    drain();
    std::FILE* file = file_;
    // Cleared before cerrar, so a second close only reports the state already recorded.
    file_ = nullptr;
    // A file apart replaces a file that holds data: its bytes reach the disk before it does.
    if (!salida_.cerrar(
            !failed_, [file] { return sincronizarFlujo(file); }, [file] { return std::fclose(file) == 0; }) &&
        !failed_) {
        failed_ = true;
        error_ = salida_.error();
    }
    return !failed_;
}

void TextWriter::discard() {
    if (file_ != nullptr) {
        drain();
        // Errors are ignored here: the output is being dropped, and descartar removes any file
        // apart.
        std::fclose(file_);
        file_ = nullptr;
    }
    salida_.descartar();
}

// Copies a text without its empty lines. Runs of CRLF lines are passed on unchanged through
// takeLines. Whatever stops a run (an empty line, a lone LF, a line cut off at the buffer's end,
// or an empty buffer) is read by readLine: empty lines are skipped, and every other line is
// written again with CRLF. The copy ends at the end of the input or at a read error.
void copyNonEmptyLines(TextReader& from, TextWriter& to) {
    std::string line;
    for (;;) {
        std::string_view span;
        if (from.takeLines(span, SIZE_MAX) > 0) {
            to.writeRaw(span);
            continue;
        }
        if (!from.readLine(line)) break;
        if (line.empty()) continue;
        line.push_back('\n');
        to.write(line);
    }
}

}  // namespace quarn

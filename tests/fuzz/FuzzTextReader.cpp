// Fuzzes the text-mode reader: whatever the bytes, reading by lines and reading by characters must
// agree, and the writer must turn exactly every LF into CR LF.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzApoyo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

namespace {
std::string tempPath(const char* tag) {
    return fuzz::carpeta() + tag;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small blocks put CR LF pairs and Ctrl-Z on block boundaries; the first byte picks the size.
    const size_t block = size > 0 ? 1 + data[0] % 16 : 1;
    const std::string in = tempPath("in");
    fuzz::escribir(in, data, size);

    std::string chars;
    {
        quarn::TextReader r(block);
        if (!r.open(in)) std::abort();
        for (int c; (c = r.get()) != EOF;) chars.push_back(static_cast<char>(c));
        if (r.failed()) std::abort();
    }
    std::string rebuilt;
    {
        quarn::TextReader r(block);
        if (!r.open(in)) std::abort();
        std::string line;
        bool nl = false;
        while (r.readLine(line, &nl)) {
            rebuilt += line;
            if (nl) rebuilt += '\n';
        }
        if (r.failed()) std::abort();
    }
    if (rebuilt != chars) std::abort();
    // Nothing at or after the first Ctrl-Z is ever seen.
    if (chars.find('\x1A') != std::string::npos) std::abort();

    const std::string out = tempPath("out");
    {
        quarn::ArchivosLlamada llamada;
        quarn::TextWriter w(block + 1);
        if (!w.open(out, llamada)) std::abort();
        w.write(chars);
        if (!w.close()) std::abort();
    }
    std::string expected;
    for (char c : chars) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    FILE* f = std::fopen(out.c_str(), "rb");
    std::string got;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) got.append(buf, n);
    std::fclose(f);
    if (got != expected) std::abort();
    return 0;
}

/*
 * Checks the Logger through the bytes it leaves in its file. Each line ends in CR LF and starts
 * with a date and time stamp followed by '|'. The tests cover many threads writing at once,
 * appending to existing content, empty and oversized texts, and the escaping of a text's own CR
 * and LF by both the log and sinSaltosDeLinea. Every test closes the Logger by ending its scope
 * before reading the file. The last test checks the six-digit period from getPeriodoCalendar.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "console/Logger.h"
#include "platform/Regex.h"

namespace quarn {

namespace {

// A whole line is a 19-character stamp (ten date characters, a space, eight time characters), then
// '|', then any text. The substr(19) and substr(20) offsets in the tests depend on this width.
const quarn::Regex kLinea("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\\|.*");

std::vector<std::string> lineas(const std::string& bytes) {
    std::vector<std::string> out;
    // Splits only at CR LF, so a lone CR or LF stays inside a line and a trailing piece with no CR
    // LF is dropped. For example, "a\r\nb" gives {"a"}.
    for (size_t desde = 0, fin; (fin = bytes.find("\r\n", desde)) != std::string::npos; desde = fin + 2) {
        out.push_back(bytes.substr(desde, fin - desde));
    }
    return out;
}

TEST(Logger, LineasCompletasDesdeVariosHilos) {
    TempDir dir;
    const std::string ruta = dir.file("app.log");
    constexpr int kHilos = 8, kPorHilo = 400;
    {
        Logger log(ruta);
        std::vector<std::thread> hilos;
        for (int h = 0; h < kHilos; ++h) {
            hilos.emplace_back([&log, h] {
                for (int i = 0; i < kPorHilo; ++i)
                    log.debug("hilo " + std::to_string(h) + " linea " + std::to_string(i));
            });
        }
        for (auto& t : hilos) t.join();
    }
    const std::vector<std::string> todas = lineas(dir.read("app.log"));
    // Eight threads times 400 gives exactly 3200 lines, so no line was lost or split in two by
    // writes from other threads.
    ASSERT_EQ(todas.size(), size_t{kHilos * kPorHilo});
    std::set<std::string> textos;
    for (const std::string& l : todas) {
        EXPECT_TRUE(kLinea.matches(l)) << l;
        // substr(20) drops the stamp and the '|'. Every "hilo h linea i" text is distinct, so 3200
        // distinct texts means none was garbled or repeated.
        textos.insert(l.substr(20));
    }
    EXPECT_EQ(textos.size(), size_t{kHilos * kPorHilo});
}

TEST(Logger, AnexaYConservaElTexto) {
    TempDir dir;
    // This content must still be the first line afterwards, so opening the Logger appends to the
    // file rather than truncating it.
    dir.write("app.log", "previa\r\n");
    {
        Logger log(dir.file("app.log"));
        log.debugSeguidoDeLineaVacia("envio a procesar...1");
        log.debug("");
        log.debug(std::string(100000, 'x'));  // longer than the log's buffer
    }
    const std::vector<std::string> todas = lineas(dir.read("app.log"));
    // The five lines are the earlier "previa", the text, the bare empty line that
    // debugSeguidoDeLineaVacia adds with no stamp, the stamped empty text, and the 100000 x's.
    ASSERT_EQ(todas.size(), 5u);
    EXPECT_EQ(todas[0], "previa");
    EXPECT_EQ(todas[1].substr(19), "|envio a procesar...1");
    EXPECT_EQ(todas[2], "");
    EXPECT_EQ(todas[3].substr(19), "|");
    EXPECT_EQ(todas[4].substr(19), "|" + std::string(100000, 'x'));
}

// A text's own CR and LF bytes never end the log line: each is shown as "\r" or "\n", so a text read
// from outside cannot add a line that looks like one of the program's own.
TEST(Logger, SaltosDelTextoSeMuestranEscapados) {
    // Each case pairs a text with what follows the stamp. Only CR and LF become the two-character
    // escapes; a literal backslash-n, a tab, ESC and an embedded NUL are written unchanged.
    const struct {
        std::string texto;
        std::string escrito;
    } casos[] = {
        {"x\n12-31-2099 23:59:59|FORGED LINE", "x\\n12-31-2099 23:59:59|FORGED LINE"},
        {"a\r\nb", "a\\r\\nb"},
        {"\r", "\\r"},
        {"fin\n", "fin\\n"},
        {"\n\n", "\\n\\n"},
        {"sin saltos \\n \t\x1b", "sin saltos \\n \t\x1b"},
        {std::string("nul\0medio", 9), std::string("nul\0medio", 9)},
    };
    TempDir dir;
    {
        Logger log(dir.file("app.log"));
        for (const auto& c : casos) log.debug(c.texto);
    }
    const std::vector<std::string> todas = lineas(dir.read("app.log"));
    ASSERT_EQ(todas.size(), std::size(casos));
    for (size_t i = 0; i < todas.size(); ++i) {
        EXPECT_EQ(todas[i].substr(19), "|" + casos[i].escrito) << casos[i].texto;
        // sinSaltosDeLinea on its own must give exactly the escaping that the log writes.
        EXPECT_EQ(sinSaltosDeLinea(casos[i].texto), casos[i].escrito) << casos[i].texto;
    }
}

TEST(Logger, PeriodoDeSeisDigitos) {
    const std::string periodo = getPeriodoCalendar();
    // The period is "20", two more digits, then a month from 01 to 12, for example "202401".
    EXPECT_TRUE(quarn::Regex("20[0-9]{2}(0[1-9]|1[0-2])").matches(periodo)) << periodo;
}

}  // namespace

}  // namespace quarn

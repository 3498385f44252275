#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TempDir.h"
#include "platform/ArchivoCrudo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/MapaLineas.h"
#include "platform/TextFile.h"

using quarn::TextReader;
using quarn::TextWriter;

namespace {

// Random bytes where line ends, CRs, empty lines and Ctrl-Z are frequent.
std::string bytesAleatorios(std::mt19937& gen) {
    static const std::string kAlfabeto = std::string("ab\r\n\r\nxyz\r\n") + '\x1A';
    std::uniform_int_distribution<size_t> largo(0, 200);
    std::uniform_int_distribution<size_t> letra(0, kAlfabeto.size() - 1);
    std::string t(largo(gen), ' ');
    for (char& c : t) c = gen() % 20 == 0 ? kAlfabeto.back() : kAlfabeto[letra(gen) % (kAlfabeto.size() - 1)];
    return t;
}

// The line-by-line copy that skips empty lines: what takeLines plus writeRaw must reproduce.
std::string copiaPorLineas(const std::string& entrada, const std::string& salida, size_t bloque) {
    TextReader r(bloque);
    EXPECT_TRUE(r.open(entrada));
    quarn::ArchivosLlamada llamada;
    TextWriter w(bloque);
    EXPECT_TRUE(w.open(salida, llamada));
    std::string linea;
    while (r.readLine(linea)) {
        if (linea.empty()) continue;
        linea.push_back('\n');
        w.write(linea);
    }
    EXPECT_TRUE(w.close());
    return TempDir::readBytes(salida);
}

std::string copiaPorTramos(const std::string& entrada, const std::string& salida, size_t bloque,
                           size_t maxLineas) {
    TextReader r(bloque);
    EXPECT_TRUE(r.open(entrada));
    quarn::ArchivosLlamada llamada;
    TextWriter w(bloque);
    EXPECT_TRUE(w.open(salida, llamada));
    std::string linea;
    for (;;) {
        std::string_view tramo;
        if (size_t n = r.takeLines(tramo, maxLineas); n > 0) {
            EXPECT_LE(n, maxLineas);
            w.writeRaw(tramo);
            continue;
        }
        if (!r.readLine(linea)) break;
        if (linea.empty()) continue;
        linea.push_back('\n');
        w.write(linea);
    }
    EXPECT_TRUE(w.close());
    return TempDir::readBytes(salida);
}

}  // namespace

TEST(TextReader, TakeLinesGivesOnlyLinesACopyKeeps) {
    // What follows a first line that readLine takes (and so reads the block).
    struct Caso {
        std::string bytes;
        size_t lineas;
        std::string tramo;
    } casos[] = {
        {"a\r\nbc\r\n", 2, "a\r\nbc\r\n"},
        {"a\r\n\r\nb\r\n", 1, "a\r\n"},  // an empty line is dropped by the copy
        {"a\nb\r\n", 0, ""},             // a lone LF gains a CR
        {"a\r\nb", 1, "a\r\n"},          // a last line without LF is not taken
        {"\r\r\nb\r\n", 2, "\r\r\nb\r\n"},
        {"a\r\nb\x1A\r\n", 1, "a\r\n"},                  // Ctrl-Z ends the input
        {"a\r\nb\r\nc\r\nd\r\n", 3, "a\r\nb\r\nc\r\n"},  // at most the lines asked for
    };
    TempDir dir;
    for (const auto& c : casos) {
        TextReader r;
        ASSERT_TRUE(r.open(dir.write("in", "primera\r\n" + c.bytes)));
        std::string_view tramo;
        EXPECT_EQ(r.takeLines(tramo, 3), 0u) << "nothing is taken before the first read";
        std::string linea;
        ASSERT_TRUE(r.readLine(linea));
        EXPECT_EQ(r.takeLines(tramo, 3), c.lineas) << testing::PrintToString(c.bytes);
        EXPECT_EQ(std::string(tramo), c.tramo) << testing::PrintToString(c.bytes);
    }
}

TEST(TextReader, SpansCopyAsLinesDoOnRandomBytes) {
    std::mt19937 gen(11);
    TempDir dir;
    for (int k = 0; k < 3000; ++k) {
        const std::string entrada = dir.write("in", bytesAleatorios(gen));
        const size_t bloque = 1 + gen() % 64;
        const size_t maxLineas = 1 + gen() % 4;
        const std::string esperado = copiaPorLineas(entrada, dir.file("a"), bloque);
        ASSERT_EQ(copiaPorTramos(entrada, dir.file("b"), bloque, maxLineas), esperado)
            << testing::PrintToString(TempDir::readBytes(entrada)) << " block " << bloque;
    }
}

// The count of a register (one pass over raw blocks) is the number of lines text mode reads.
TEST(MapaLineas, CountsWhatReadLineReturns) {
    std::mt19937 gen(5);
    TempDir dir;
    for (int k = 0; k < 3000; ++k) {
        const std::string entrada = dir.write("in", bytesAleatorios(gen));
        const size_t bloque = 1 + gen() % 64;
        TextReader porLineas(bloque);
        ASSERT_TRUE(porLineas.open(entrada));
        long long esperadas = 0;
        std::string linea;
        while (porLineas.readLine(linea)) ++esperadas;
        quarn::LecturaCruda contador(bloque);
        ASSERT_TRUE(contador.abrir(entrada));
        quarn::MapaLineas mapa;
        quarn::mapearLineas(contador, mapa);
        ASSERT_EQ(mapa.lineas, esperadas) << testing::PrintToString(TempDir::readBytes(entrada));
    }
}

// A register of short CR LF lines, clean or with one fault at a random place: a bare LF, an empty line,
// a 0x1A, a missing last line end.
std::string registroCasiLimpio(std::mt19937& gen) {
    std::string t;
    const size_t lineas = gen() % 60;
    for (size_t k = 0; k < lineas; ++k)
        t += std::string(1 + gen() % 5, static_cast<char>('a' + gen() % 26)) + "\r\n";
    static const std::string kFallos[] = {"\n", "\r\n", "\x1A", "x\n\r\n"};
    const size_t fallo = gen() % 6;
    if (fallo < std::size(kFallos)) t.insert(t.empty() ? 0 : gen() % t.size(), kFallos[fallo]);
    if (fallo == std::size(kFallos) && !t.empty()) t.pop_back();
    return t;
}

// The map of `texto` worked out from its definition: text mode stops at the first 0x1A; every LF ends a
// line and bytes after the last one make one more; the file is clean when it has no 0x1A, is empty or
// ends with an LF, and every line holds at least one byte before its CR LF; then every paso-th line start is
// noted.
quarn::MapaLineas mapaDefinido(const std::string& texto, uint64_t paso) {
    quarn::MapaLineas m(paso);
    const size_t z = texto.find('\x1A');
    const std::string leido = texto.substr(0, z);
    m.bytes = leido.size();
    m.limpio = z == std::string::npos && (leido.empty() || leido.back() == '\n');
    size_t inicio = 0;
    while (inicio < leido.size()) {
        const size_t lf = leido.find('\n', inicio);
        const size_t fin = lf == std::string::npos ? leido.size() : lf + 1;
        ++m.lineas;
        m.limpio = m.limpio && fin - inicio >= 3 && leido[fin - 2] == '\r';
        if (static_cast<uint64_t>(m.lineas + 1) % paso == 0) m.inicios.push_back(fin);
        inicio = fin;
    }
    if (!m.limpio) m.inicios.clear();
    return m;
}

// One pass, and several threads over spans of a few bytes, give the map the definition gives: lines,
// bytes, cleanliness and every noted line start, whatever falls on a block's or a span's edge.
TEST(MapaLineas, OnePassAndThreadsMapAsDefined) {
    std::mt19937 gen(7);
    TempDir dir;
    for (int k = 0; k < 400; ++k) {
        const std::string texto = k % 2 == 0 ? bytesAleatorios(gen) : registroCasiLimpio(gen);
        const std::string entrada = dir.write("in", texto);
        const uint64_t paso = 1 + gen() % 4;
        const quarn::MapaLineas esperado = mapaDefinido(texto, paso);
        quarn::LecturaCruda uno(1 + gen() % 64);
        ASSERT_TRUE(uno.abrir(entrada));
        quarn::MapaLineas secuencial(paso);
        quarn::mapearLineas(uno, secuencial);
        quarn::LecturaCruda varios(1 + gen() % 16);  // the spans' readers read in blocks of its size
        ASSERT_TRUE(varios.abrir(entrada));
        quarn::MapaLineas paralelo(paso);
        quarn::mapearLineas(varios, paralelo, entrada, 1 + gen() % 8);
        for (const quarn::MapaLineas* mapa : {&secuencial, &paralelo}) {
            const std::string caso = testing::PrintToString(texto) + (mapa == &paralelo ? " (threads)" : "");
            ASSERT_EQ(mapa->lineas, esperado.lineas) << caso;
            ASSERT_EQ(mapa->bytes, esperado.bytes) << caso;
            ASSERT_EQ(mapa->limpio, esperado.limpio) << caso;
            ASSERT_EQ(mapa->inicios, esperado.inicios) << caso;
            ASSERT_EQ(mapa->version, uno.version()) << caso;
        }
    }
}

TEST(TextWriter, RawBytesGoOutUnchangedAroundTextWrites) {
    TempDir dir;
    const std::string grande(3000, 'g');
    quarn::ArchivosLlamada llamada;
    TextWriter w(1024);
    ASSERT_TRUE(w.open(dir.file("out"), llamada));
    w.write("a\n");
    w.writeRaw("b\r\nc\n");
    w.writeRaw(grande);  // larger than the buffer: straight to the file, after what is buffered
    w.write("d\n");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(dir.read("out"), "a\r\nb\r\nc\n" + grande + "d\r\n");

    TextWriter cerrado;
    cerrado.writeRaw("x");
    EXPECT_FALSE(cerrado.ok());
}

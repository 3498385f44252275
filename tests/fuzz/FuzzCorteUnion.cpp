// Fuzzes the line-file tools that copy lines as raw spans: count ("wc"), cut ("split") and join. The
// first byte picks the piece size (-8..8 without 0) and the numbering flag; the rest is the file. The
// count, the pieces and the joined file must be exactly what reading the file line by line in text mode
// gives, as the tools are specified; the join also reads the raw input itself as its first piece, so
// that it meets every kind of line end.
#include <string>
#include <vector>

#include "FuzzApoyo.h"
#include "console/ArchivoUtil.h"
#include "platform/TextFile.h"

namespace {

// The file's lines in text mode, with whether each was closed by a line feed.
struct Linea {
    std::string texto;
    bool conSalto;
};
std::vector<Linea> lineasDe(const std::string& ruta) {
    std::vector<Linea> r;
    quarn::TextReader entrada;
    fuzz::exigir(entrada.open(ruta), "the file opens");
    std::string linea;
    bool conSalto = false;
    while (entrada.readLine(linea, &conSalto)) r.push_back({linea, conSalto});
    return r;
}

// The pieces of the cut as specified: a piece opens at line number 1 and at every multiple of the size,
// again for each empty line read on a boundary; lines written with CR LF, numbered when asked.
std::vector<std::string> piezasEsperadas(const std::vector<Linea>& lineas, int cantCorte, bool serie) {
    std::vector<std::string> piezas;
    long long i = 1;
    size_t k = 0;
    for (bool fin = false; !fin;) {
        if (i == 1 || i % cantCorte == 0) piezas.emplace_back();
        const bool leida = k < lineas.size();
        const std::string texto = leida ? lineas[k].texto : "";
        fin = !leida || !lineas[k].conSalto;
        ++k;
        if (texto.empty()) continue;
        if (serie) piezas.back() += std::to_string(i) + "<";
        piezas.back() += texto + "\r\n";
        ++i;
    }
    return piezas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int magnitud = 1 + (data[0] & 7);
    const int cantCorte = data[0] & 0x40 ? -magnitud : magnitud;
    const bool serie = (data[0] & 0x80) != 0;
    const std::string dir = fuzz::carpeta();
    const std::string ruta = dir + "f.txt";
    fuzz::escribir(ruta, data + 1, size - 1);
    const std::vector<Linea> lineas = lineasDe(ruta);

    quarn::ArchivoUtil herramientas;
    fuzz::exigir(herramientas.contarFilas(ruta) == static_cast<int>(lineas.size()),
                 "the count is every line");

    const std::vector<std::string> esperadas = piezasEsperadas(lineas, cantCorte, serie);
    const int n = herramientas.cortarFilas(ruta, cantCorte, serie);
    fuzz::exigir(n == static_cast<int>(esperadas.size()), "the cut opens the specified pieces");
    for (int p = 1; p <= n; ++p)
        fuzz::exigir(fuzz::leer(ruta + std::to_string(p)) == esperadas[p - 1], "each piece holds its lines");

    // Join the raw input (as piece 1) and the cut's pieces (2 .. n + 1).
    const std::string patron = dir + "u[N].txt";
    fuzz::escribir(dir + "u1.txt", data + 1, size - 1);
    std::string unido;
    for (const Linea& l : lineas)
        if (!l.texto.empty()) unido += l.texto + "\r\n";
    for (int p = 1; p <= n; ++p) {
        const std::string pieza = fuzz::leer(ruta + std::to_string(p));
        fuzz::escribir(dir + "u" + std::to_string(p + 1) + ".txt",
                       reinterpret_cast<const uint8_t*>(pieza.data()), pieza.size());
        unido += esperadas[p - 1];
    }
    fuzz::exigir(herramientas.unirArchivos(dir + "unido.txt", patron, n + 1), "the join succeeds");
    fuzz::exigir(fuzz::leer(dir + "unido.txt") == unido, "the join holds every non-empty line in order");
    for (int p = 1; p <= n; ++p) {
        std::remove((ruta + std::to_string(p)).c_str());
        std::remove((dir + "u" + std::to_string(p + 1) + ".txt").c_str());
    }
    return 0;
}

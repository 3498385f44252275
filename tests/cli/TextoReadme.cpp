/*
 * Finds the README's marker lines "<!-- tested: NAME -->" and pulls out the fenced block or table
 * that follows each one. leer loads the file, and bloqueMarcado and tablaMarcada then search that
 * text. celdas splits a table line into cells. A missing or unclosed part records a test failure
 * and gives an empty result, so the test goes on.
 */
#include "TextoReadme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace readme {

namespace {

std::string marca(const std::string& nombre) {
    return "<!-- tested: " + nombre + " -->\n";
}

// The cells of a table line "| a | b |", trimmed of blanks and backticks.
std::vector<std::string> celdas(const std::string& linea) {
    std::vector<std::string> out;
    std::string celda;
    auto cerrar = [&] {
        std::string limpia;
        for (char c : celda)
            if (c != '`') limpia += c;
        const size_t desde = limpia.find_first_not_of(' ');
        const size_t hasta = limpia.find_last_not_of(' ');
        out.push_back(desde == std::string::npos ? "" : limpia.substr(desde, hasta - desde + 1));
        celda.clear();
    };
    // Starting at 1 skips the opening '|'. Each unescaped '|' closes a cell, and any text after
    // the last '|' is dropped. For example, "| a | `b` |" gives {"a", "b"}. An escaped "\|" stays
    // in the cell with its backslash.
    for (size_t i = 1; i < linea.size(); ++i) {
        if (linea[i] == '|' && linea[i - 1] != '\\') {
            cerrar();
        } else {
            celda += linea[i];
        }
    }
    return out;
}

}  // namespace

std::string leer() {
    std::ifstream in(QUARN_README, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string bloqueMarcado(const std::string& texto, const std::string& nombre) {
    const std::string m = marca(nombre) + "```";
    const size_t en = texto.find(m);
    if (en == std::string::npos) {
        ADD_FAILURE() << "README.md has no block marked " << nombre;
        return {};
    }
    const size_t inicio = texto.find('\n', en + m.size());
    const size_t fin = texto.find("\n```", inicio);
    if (inicio == std::string::npos || fin == std::string::npos) {
        ADD_FAILURE() << "the block marked " << nombre << " is not closed";
        return {};
    }
    // The result starts after the opening fence line and runs up to and including the newline at
    // fin, so the body keeps its last line end.
    return texto.substr(inicio + 1, fin - inicio);
}

std::vector<std::vector<std::string>> tablaMarcada(const std::string& texto, const std::string& nombre) {
    const size_t en = texto.find(marca(nombre) + "|");
    if (en == std::string::npos) {
        ADD_FAILURE() << "README.md has no table marked " << nombre;
        return {};
    }
    std::istringstream in(texto.substr(en + marca(nombre).size()));
    std::vector<std::vector<std::string>> filas;
    size_t columnas = 0;
    int numero = 0;
    for (std::string linea; std::getline(in, linea) && linea.rfind('|', 0) == 0; ++numero) {
        std::vector<std::string> c = celdas(linea);
        if (numero == 0) columnas = c.size();
        if (numero < 2) continue;  // the header and its rule
        EXPECT_EQ(c.size(), columnas) << "table " << nombre << ": " << linea;
        filas.push_back(std::move(c));
    }
    EXPECT_FALSE(filas.empty()) << "the table marked " << nombre << " has no rows";
    return filas;
}

std::vector<std::string> lista(const std::string& celda) {
    std::vector<std::string> out;
    // Each piece after a ", " starts two bytes later. "a, b" gives {"a", "b"}, and an empty cell
    // never enters the loop.
    for (size_t desde = 0; desde < celda.size();) {
        const size_t coma = celda.find(", ", desde);
        out.push_back(celda.substr(desde, coma - desde));
        if (coma == std::string::npos) break;
        desde = coma + 2;
    }
    return out;
}

}  // namespace readme

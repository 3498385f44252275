// A plain model of the line-set tools for differential tests: the line list of a file's bytes as the
// text mode forms it, and multiset difference and intersection by sorting both lists.
#pragma once

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace referencia {

using Lista = std::vector<std::string>;

// The file's bytes as text mode reads them: up to the first 0x1A, a CR right before an LF dropped.
inline std::string textoLeido(const std::string& bytes) {
    const std::string hasta = bytes.substr(0, bytes.find('\x1A'));
    std::string t;
    for (size_t i = 0; i < hasta.size(); ++i) {
        if (hasta[i] == '\r' && i + 1 < hasta.size() && hasta[i + 1] == '\n') continue;
        t += hasta[i];
    }
    return t;
}

// The line list: the pieces between line feeds, then the piece after the last line feed. `todoIntento`
// (the console program): that piece is an element even when empty; otherwise (the library) only when
// it holds something, so a final line feed adds no element and an empty file has none.
inline Lista lista(const std::string& bytes, bool todoIntento) {
    const std::string t = textoLeido(bytes);
    Lista l;
    size_t inicio = 0;
    for (size_t nl; (nl = t.find('\n', inicio)) != std::string::npos; inicio = nl + 1)
        l.push_back(t.substr(inicio, nl - inicio));
    if (todoIntento || inicio < t.size()) l.push_back(t.substr(inicio));
    return l;
}

inline Lista diferencia(Lista a, Lista b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    Lista r;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r;
}

inline Lista interseccion(Lista a, Lista b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    Lista r;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r;
}

// Each text after `prefijo`, followed by CR LF, as the tools write them.
inline std::string escritas(const Lista& l, const std::string& prefijo = "") {
    std::string s;
    for (const std::string& t : l) s += prefijo + t + "\r\n";
    return s;
}

// Pairs of file contents that stress the tools: the hard shapes (equal lines, distinct lines, empty
// files, lines told apart only by a CR or a trailing byte, long shared prefixes, Ctrl-Z), then random
// files over a small alphabet so that lines repeat and prefix one another.
inline std::vector<std::pair<std::string, std::string>> casosDificiles(unsigned aleatorios) {
    std::vector<std::pair<std::string, std::string>> casos;
    auto repetir = [](const std::string& linea, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += linea;
        return s;
    };
    std::string distintas, mitad;
    for (int i = 0; i < 3000; ++i) {
        distintas += "linea " + std::to_string(i * 7919 % 3001) + "\n";
        if (i % 2 == 0) mitad += "linea " + std::to_string(i) + "\r\n";
    }
    const std::string largo(70000, 'p');
    casos.push_back({repetir("x\n", 5000), repetir("x\n", 3000)});
    casos.push_back({repetir("x\n", 3000), repetir("x\r\n", 5000)});
    casos.push_back({distintas, mitad});
    casos.push_back({mitad, distintas});
    casos.push_back({"", distintas});
    casos.push_back({distintas, ""});
    casos.push_back({"", ""});
    casos.push_back({"\n", "\n\n"});
    casos.push_back({"a\r\r\na\r\na\n\r\n", "a\r\n\r\r\n"});
    casos.push_back({largo + "a\n" + largo + "b\n" + largo + "\n" + largo, largo + "b\n" + largo + "\n"});
    casos.push_back({std::string("a\0\n", 3) + "a\n" + std::string("a\0\0\n", 4), std::string("a\0\n", 3)});
    casos.push_back(
        {"b\na\n\x1A"
         "c\n",
         "c\nb\n"});
    casos.push_back({"\xFF\n\x7F\n\x80\nA\n", "\x80\n"});
    std::mt19937 azar(20261214);
    const std::string piezas[] = {
        "a", "b", "ab", "\r", "\n", "\n", "\n", "\r\n", "\xE9", std::string(1, '\0'), "zz"};
    for (unsigned i = 0; i < aleatorios; ++i) {
        std::string par[2];
        for (std::string& s : par) {
            const size_t n = azar() % 60;
            for (size_t k = 0; k < n; ++k) {
                s += piezas[azar() % std::size(piezas)];
            }
            if (azar() % 50 == 0)
                s += "\x1A"
                     "zz\n";
        }
        casos.push_back({par[0], par[1]});
    }
    return casos;
}

}  // namespace referencia

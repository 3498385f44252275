#include "rules/AnioMes.h"

#include <string>

#include "platform/CNumeros.h"

namespace quarn {

namespace {
// The value of the `n` ASCII digits at `p`, or -1 when one of them is not a digit.
int digitos(const char* p, int n) {
    int valor = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        valor = valor * 10 + (p[i] - '0');
    }
    return valor;
}
}  // namespace

bool leerFechaDigitos(std::string_view texto, FechaDigitos& fecha) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return false;
    const int dia = digitos(texto.data(), 2), mes = digitos(texto.data() + 3, 2),
              anio = digitos(texto.data() + 6, 4);
    if (dia < 0 || mes < 0 || anio < 0) return false;
    fecha = {static_cast<unsigned>(dia), static_cast<unsigned>(mes), anio};
    return true;
}

int anioMesFecha(std::string_view fecha) {
    // "yyyy" and "mm" joined read as yyyy * 100 + mm.
    FechaDigitos digitosFecha;
    if (leerFechaDigitos(fecha, digitosFecha))
        return digitosFecha.anio * 100 + static_cast<int>(digitosFecha.mes);
    std::string_view piezas[3];
    size_t inicio = 0;
    for (auto& pieza : piezas) {
        if (inicio > fecha.size()) break;
        size_t fin = fecha.find('/', inicio);
        if (fin == std::string_view::npos) fin = fecha.size();
        pieza = fecha.substr(inicio, fin - inicio);
        inicio = fin + 1;
    }
    // Joined as texts, not added as numbers: a month written "3" makes 20233, as the period would be.
    std::string anioMes;
    anioMes.reserve(piezas[2].size() + piezas[1].size());
    anioMes.append(piezas[2]).append(piezas[1]);
    return cAtoi(anioMes);
}

}  // namespace quarn

#include "rules/AnioMes.h"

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

long long anioMesPiezas(std::string_view anio, std::string_view mes) {
    // Each piece is read as a number of its own: joining the texts would make a month written "4"
    // the last digit of a five-digit number, below every period of the year.
    return numeroAnioMes(cAtoi(anio), cAtoi(mes));
}

long long fechaCompletaPiezas(std::string_view anio, std::string_view mes, std::string_view dia) {
    return numeroFechaCompleta(cAtoi(anio), cAtoi(mes), cAtoi(dia));
}

size_t piezasFecha(std::string_view fecha, char separador, std::string_view (&piezas)[3]) {
    size_t n = 0;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = fecha.find(separador, inicio);
        if (n < 3) piezas[n] = fecha.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio);
        ++n;
        if (fin == std::string_view::npos) return n;
        inicio = fin + 1;
    }
}

long long anioMesFecha(std::string_view fecha) {
    FechaDigitos digitosFecha;
    if (leerFechaDigitos(fecha, digitosFecha)) return numeroAnioMes(digitosFecha.anio, digitosFecha.mes);
    std::string_view piezas[3];
    piezasFecha(fecha, '/', piezas);
    return anioMesPiezas(piezas[2], piezas[1]);
}

long long numeroFecha(std::string_view fecha) {
    FechaDigitos digitosFecha;
    if (leerFechaDigitos(fecha, digitosFecha))
        return numeroFechaCompleta(digitosFecha.anio, digitosFecha.mes, digitosFecha.dia);
    std::string_view piezas[3];
    piezasFecha(fecha, '/', piezas);
    return fechaCompletaPiezas(piezas[2], piezas[1], piezas[0]);
}

}  // namespace quarn

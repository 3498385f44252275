#include "jni/UtilitariosJni.h"

#include "jni/TablasReglas.h"
#include "platform/CNumeros.h"
#include "rules/FormaNumero.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

void splitVistas(std::string_view str, char pattern, std::vector<std::string_view>& out) {
    Utilitario::splitViews(str, pattern, out);
    // The console's splitter gives no piece for the empty text; here it is one empty piece.
    if (out.empty()) out.emplace_back();
}

std::vector<std::string> split(std::string_view str, char pattern) {
    std::vector<std::string_view> vistas;
    splitVistas(str, pattern, vistas);
    return std::vector<std::string>(vistas.begin(), vistas.end());
}

bool esFechaValida(const char* fecha) {
    std::vector<std::string_view> partes;
    splitVistas(fecha, '-', partes);
    if (partes.size() != 3) return false;
    int anio = quarn::cAtoi(partes[0]);
    auto mes = static_cast<unsigned>(quarn::cAtoi(partes[1]));
    auto dia = static_cast<unsigned>(quarn::cAtoi(partes[2]));
    return Utilitario::esCorrecta(dia, mes, anio);
}

namespace {
int valorDigito(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
}  // namespace

bool esDocumentoValido(const char* numDocumento) {
    constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    for (int i = 0; i < 11; ++i) {
        if (numDocumento[i] == '\0') return false;
    }
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += valorDigito(numDocumento[i]) * kPesos[i];
    int r = 11 - suma % 11;
    if (r > 9) r -= 10;
    return r == valorDigito(numDocumento[10]);
}

int anioMes(std::string_view fecha) {
    std::vector<std::string_view> partes;
    splitVistas(fecha, '-', partes);
    std::string juntos(partes[0]);
    if (partes.size() > 1) juntos += partes[1];
    return quarn::cAtoi(juntos);
}

bool validarDecimales(int enteros, int decimales, std::string_view numero, int tipoNumerico) {
    using quarn::SignoForma;
    if (enteros < 0 || decimales < 0) return false;
    SignoForma signo;
    switch (tipoNumerico) {
        case NUM_POSNEG:
            signo = SignoForma::Opcional;
            break;
        case NUM_NEGATIVO:
            signo = SignoForma::Obligatorio;
            break;
        case NUM_POSITIVO:
            signo = SignoForma::Sin;
            break;
        default:
            return false;
    }
    // A text of that form holds no blank, so it is never empty once trimmed, as the pattern test requires.
    return quarn::tieneFormaNumero(numero, signo, static_cast<size_t>(enteros),
                                   static_cast<size_t>(decimales));
}

float leerMonto(std::string_view texto) {
    if (!validarDecimales(12, 2, texto, NUM_POSNEG)) return 0.0f;
    return static_cast<float>(quarn::cAtof(texto));
}

}  // namespace validadorquarn

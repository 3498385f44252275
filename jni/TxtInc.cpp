/*
 * Builds a finding's short line by measuring every piece first, growing the output string once and
 * then copying the pieces into it with Escritor. txtInc is agregaTxtInc on an empty string. The
 * ticket is read from the shared NUM_TICKET at the moment of the call.
 */
#include "jni/TxtInc.h"

#include <algorithm>
#include <charconv>

#include "jni/TablasReglasJni.h"
#include "platform/ConjuntosLineas.h"

namespace quarn::jni {

namespace {

// The decimal text of an int, independent of the locale, in `buf`.
std::string_view entero(int valor, char (&buf)[16]) {
    // Sixteen bytes hold the digits and sign of any int of 32 bits, which takes at most 11
    // characters.
    const auto res = std::to_chars(buf, buf + sizeof buf, valor);
    return std::string_view(buf, static_cast<size_t>(res.ptr - buf));
}

// Writes the pieces one after the other from `p`, each followed by a "|" but the last.
class Escritor {
  public:
    // Writes through a raw pointer without bounds: the caller must have made room for every
    // character it is given.
    explicit Escritor(char* p) : p_(p) {}
    Escritor& campo(std::string_view texto) {
        p_ = std::copy(texto.begin(), texto.end(), p_);
        *p_++ = '|';
        return *this;
    }
    Escritor& texto(std::string_view texto) {
        p_ = std::copy(texto.begin(), texto.end(), p_);
        return *this;
    }
    Escritor& ceros(size_t n) {
        p_ = std::fill_n(p_, n, '0');
        return *this;
    }

  private:
    char* p_;
};

}  // namespace

std::string txtInc(const std::string& NUM_RUC, const std::string& PER_PERI_TRIBUTA, const std::string& tipdoc,
                   const std::string& serie, const std::string& numDoc, int cod_error, int fila,
                   const std::string& columna, const std::string& tipoInconsistencia,
                   const std::string& valorMontoInc, const std::string& codClase) {
    std::string linea;
    agregaTxtInc(linea, NUM_RUC, PER_PERI_TRIBUTA, tipdoc, serie, numDoc, cod_error, fila, columna,
                 tipoInconsistencia, valorMontoInc, codClase);
    return linea;
}

void agregaTxtInc(std::string& out, std::string_view NUM_RUC, std::string_view PER_PERI_TRIBUTA,
                  std::string_view tipdoc, std::string_view serie, std::string_view numDoc, int cod_error,
                  int fila, std::string_view columna, std::string_view tipoInconsistencia,
                  std::string_view valorMontoInc, std::string_view codClase) {
    char bufCodigo[16];
    char bufFila[16];
    const std::string_view codigo = entero(cod_error, bufCodigo);
    const std::string_view operacion = entero(fila, bufFila);
    // The record key as quarn::getCodCar builds it.
    const std::string_view numeroClave = quarn::numeroEnClave(numDoc);
    // The key's number is padded on the left to kAnchoNumeroClave: a 3-character number gets
    // kAnchoNumeroClave minus 3 zeros before it.
    const size_t ceros = quarn::kAnchoNumeroClave - numeroClave.size();
    constexpr std::string_view kFijo2 = "2";
    constexpr std::string_view kFin = "1|5";
    // The line is sized once and written in place: 16 fields, 14 separators written after a field and
    // the one inside kFin.
    const size_t largo = NUM_RUC.size() + PER_PERI_TRIBUTA.size() + NUM_RUC.size() + tipdoc.size() +
                         serie.size() + quarn::kAnchoNumeroClave + codigo.size() + tipdoc.size() +
                         serie.size() + numDoc.size() + NUM_TICKET.size() + kFijo2.size() + operacion.size() +
                         columna.size() + tipoInconsistencia.size() + valorMontoInc.size() + codClase.size() +
                         kFin.size() + 14;
    const size_t inicio = out.size();
    // resize keeps what `out` already holds; exactly largo bytes after `inicio` are then
    // overwritten, so none of resize's fill remains.
    out.resize(inicio + largo);
    // The key is NUM_RUC, type, series, zeros and number run together, with one separator after
    // the number.
    Escritor(out.data() + inicio)
        .campo(NUM_RUC)
        .campo(PER_PERI_TRIBUTA)
        .texto(NUM_RUC)
        .texto(tipdoc)
        .texto(serie)
        .ceros(ceros)
        .campo(numeroClave)
        .campo(codigo)
        .campo(tipdoc)
        .campo(serie)
        .campo(numDoc)
        .campo(NUM_TICKET)
        .campo(kFijo2)
        .campo(operacion)
        .campo(columna)
        .campo(tipoInconsistencia)
        .campo(valorMontoInc)
        .campo(codClase)
        .texto(kFin);
}

}  // namespace quarn::jni

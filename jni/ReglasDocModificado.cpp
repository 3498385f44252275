#include "jni/ReglasDocModificado.h"

#include <string_view>
#include <vector>

#include "jni/NumerosFecha.h"
#include "jni/TablasReglas.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

namespace {

// The notes: credit and debit notes, whose modified document fields 29 to 32 describe.
bool esNota(const std::string& tipoCP) {
    return tipoCP == "07" || tipoCP == "08" || tipoCP == "87" || tipoCP == "88";
}

// What a value makes of a series or number rule row of the modified type.
enum class Resultado { ok, faltaObligatorio, longitud, patron };

// Applies the rule row `fila` (obligatorio;longitud;longitudFija;...) to `valor`, matching the pattern
// of column `columnaPatron` (from 0). A row with too few columns (a type without rules) accepts anything.
Resultado aplicaFilaRegla(const std::string& fila, std::string_view valor, size_t columnaPatron,
                          const std::string* maximo) {
    std::vector<std::string> col = split(fila, ';');
    if (col.size() <= columnaPatron) return Resultado::ok;
    const bool vacio = Utilitario::isNullorEmptyString(valor);
    if (col[0] == "false" && vacio) return Resultado::ok;
    if (col[0] == "true" && vacio) return Resultado::faltaObligatorio;
    const auto longitud = static_cast<size_t>(quarn::cAtoi(col[1]));
    if (col[2] == "true" ? valor.size() != longitud : valor.size() > longitud) return Resultado::longitud;
    std::string patron = col[columnaPatron];
    if (maximo != nullptr) {
        for (size_t pos; (pos = patron.find("[MAXIMO]")) != std::string::npos;)
            patron.replace(pos, 8, *maximo);
    }
    return coincidePatron(patron, valor) ? Resultado::ok : Resultado::patron;
}

// The code of a modified document's series or number: 201 missing, 202 length, `codPatron` pattern.
int codigo(Resultado r, int codPatron) {
    switch (r) {
        case Resultado::ok:
            return 0;
        case Resultado::faltaObligatorio:
            return 201;
        case Resultado::longitud:
            return 202;
        case Resultado::patron:
            return codPatron;
    }
    return 0;
}

// The row of `tabla` for the type `tipo`, read with atoi; out of the table's range reads as empty.
const std::string& filaDeTipo(const std::string (&tabla)[100], const std::string& tipo) {
    static const std::string vacia;
    const int indice = quarn::cAtoi(tipo);
    return indice >= 0 && indice < 100 ? tabla[indice] : vacia;
}

}  // namespace

int validaFechaEmisionMod(const std::string& fechaEmisionMod, const std::string& fechaEmision,
                          const std::string& tipoCP, const std::string& PER_PERI_TRIBUTA) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (Utilitario::isNullorEmptyString(fechaEmision)) return 0;
    const bool vacio = Utilitario::isNullorEmptyString(fechaEmisionMod);
    if (!esNota(tipoCP)) return vacio ? 0 : 202;
    if (vacio) return 201;
    if (fechaEmisionMod.size() != 10) return 202;
    if (!esFechaValida(fechaEmisionMod.c_str())) return 206;
    if (anioMes(fechaEmisionMod) > quarn::cAtoi(PER_PERI_TRIBUTA)) return 208;
    if (esFechaValida(fechaEmision.c_str()) && numeroDia(fechaEmisionMod) > numeroDia(fechaEmision))
        return 234;
    return 0;
}

int validaTipoCpMod(const std::string& tipoCpMod, const std::string& tipoCp) {
    if (!enLista(LISTA_COMPROBANTES, tipoCp)) return 0;
    const bool vacio = Utilitario::isNullorEmptyString(tipoCpMod);
    if (!esNota(tipoCp)) return vacio ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCpMod) && tipoCpMod != COD_RECIBO_HONORARIOS) return 201;
    if (vacio) return 201;
    if (tipoCpMod.size() != 2) return 202;
    if (!REGEX_TIPO_CP.matches(tipoCpMod)) return 203;
    if (tipoCpMod == COD_RECIBO_HONORARIOS && tipoCp == COD_NOTA_CREDITO) return 228;
    return 0;
}

int validaNumSerieMod(const char* numSerie, const std::string& tipoCP, const std::string& tipoCPMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    const std::string_view serie(numSerie);
    if (!esNota(tipoCP)) return Utilitario::isNullorEmptyString(serie) ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return 201;
    return codigo(aplicaFilaRegla(filaDeTipo(LISTA_COMPROBANTES_SERIE, tipoCPMod), serie, 4, nullptr), 213);
}

int validaNumCPMod(const char* numCP, const std::string& tipoCP, const std::string& tipoCPMod,
                   const std::string& numSerieMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    const std::string_view numero(numCP);
    if (!esNota(tipoCP)) return Utilitario::isNullorEmptyString(numero) ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return 201;
    // A purchase settlement's number has eight digits under the series "E001", seven under any other.
    static const std::string ocho = "8", siete = "7";
    const std::string* maximo = nullptr;
    if (tipoCPMod == COD_CP_LIQUIDACION_COMPRAS) maximo = numSerieMod == "E001" ? &ocho : &siete;
    return codigo(aplicaFilaRegla(filaDeTipo(LISTA_COMPROBANTES_NUMCP, tipoCPMod), numero, 3, maximo), 203);
}

int validaIdProyecto(const std::string& idProyecto) {
    if (Utilitario::isNullorEmptyString(idProyecto)) return 0;
    if (idProyecto.size() > 50) return 202;
    if (!REGEX_ALFANUMERICO.matches(idProyecto)) return 203;
    return 0;
}

int validaCLU(const std::string& clu) {
    if (Utilitario::isNullorEmptyString(clu)) return 0;
    if (clu.size() > 200) return 202;
    if (!REGEX_SOLO_LETRAS.matches(clu)) return 202;
    return 0;
}

}  // namespace validadorquarn

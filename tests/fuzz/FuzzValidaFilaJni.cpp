// Fuzzes the JNI library's row check. The first byte picks one of a few sets of run parameters (and
// whether a ticket is set); the rest is one register record, without a line feed, as the validation
// run splits it. Checks the shape of the short inconsistency lines and the 999 rule.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzApoyo.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "jni/ValidaFilaJni.h"

namespace {

struct Parametros {
    const char* ruc;
    const char* nombre;
    const char* periodo;
    const char* moneda;
};
// A declarant of the test fixtures, empty parameters and an odd period and currency.
constexpr Parametros kParametros[] = {
    {"20100066603", "EMPRESA SA", "202303", "PEN"},
    {"", "", "", ""},
    {"10000000006", "Ñandú S.A.", "199912", "USD"},
    {"20100066603", "EMPRESA SA", "2023", "XXX"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quarn::jni::asignarParametros();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Parametros& p = kParametros[data[0] % std::size(kParametros)];
    quarn::jni::NUM_TICKET = data[0] & 0x80 ? "T1" : "";
    std::string registro;
    for (size_t i = 1; i < size; ++i)
        if (data[i] != '\n') registro.push_back(static_cast<char>(data[i]));
    const std::vector<std::string> fila = quarn::jni::split(registro, '|');
    const int numFila = static_cast<int>(size);
    const std::string r = quarn::jni::validaFila(fila, numFila, p.ruc, p.nombre, p.periodo, p.moneda);

    fuzz::exigir(r.empty() || (r.back() == '\n' && r.front() != '\n'), "findings end with a line feed");
    size_t lineas = 0, de999 = 0;
    std::string_view resto(r);
    while (!resto.empty()) {
        size_t fin = resto.find('\n');
        std::string_view linea = resto.substr(0, fin);
        resto.remove_prefix(fin + 1);
        ++lineas;
        const std::vector<std::string> campos = quarn::jni::split(linea, '|');
        fuzz::exigir(campos.size() == 16, "a short inconsistency line has 16 fields");
        fuzz::exigir(campos[9] == std::to_string(numFila), "NUM_OPERACION is the record number");
        fuzz::exigir(campos[11] == "4" && campos[12] == "0" && campos[13].empty(), "a rule finding's kind");
        fuzz::exigir(std::stoi(campos[3]) > 0, "the code is positive");
        de999 += campos[3] == "999";
    }
    fuzz::exigir((de999 == 1 && lineas == 1) == (fila.size() < 33) && de999 <= 1,
                 "999 alone, for a short record");
    // At most one finding per rule call: 32 rules and one per free field.
    fuzz::exigir(lineas <= 32 + (fila.size() > 33 ? fila.size() - 33 : 0), "one finding per rule at most");
    return 0;
}

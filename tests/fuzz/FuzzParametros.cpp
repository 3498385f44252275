// Fuzzes the loading of "prop.properties": the input is the file. The engine's eleven run parameters
// must equal what a plain reading of the rules gives: lines in text mode up to the first empty one, the
// key before the first "=", the value up to the second, only non-empty values of the ten known keys,
// the last one winning, CORRELATIVO never set.
#include <map>
#include <string>
#include <vector>

#include "FuzzApoyo.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "platform/TextFile.h"

namespace {

// The keys in the order of ProgramQuarnMain::parametros; CORRELATIVO (ninth) has none.
const char* const kClaves[] = {
    "NUM_RUC",     "PER_PERI_TRIBUTA", "NOM_EMPL", "NUM_TICKET", "MONEDA_CONTA", "TASA_MONTO_IGV",
    "USUARIO_ZEL", "RUTA_SQLITE",      nullptr,    "CIIU",       "ESTABTRIBU"};

std::vector<std::string> esperados(const std::string& ruta) {
    std::map<std::string, std::string> valores;
    quarn::TextReader entrada;
    fuzz::exigir(entrada.open(ruta), "the file opens");
    std::string linea;
    while (entrada.readLine(linea)) {
        if (linea.empty()) break;
        size_t igual = linea.find('=');
        if (igual == std::string::npos) continue;
        size_t segundo = linea.find('=', igual + 1);
        std::string valor =
            linea.substr(igual + 1, segundo == std::string::npos ? std::string::npos : segundo - igual - 1);
        if (!valor.empty()) valores[linea.substr(0, igual)] = valor;
    }
    std::vector<std::string> r;
    for (const char* clave : kClaves)
        r.push_back(clave != nullptr && valores.count(clave) ? valores[clave] : "");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static quarn::Logger log("/dev/null");
    const std::string ruta = fuzz::carpeta() + "prop.properties";
    fuzz::escribir(ruta, data, size);
    quarn::ProgramQuarnMain pm(&log);
    pm.cargarParametros(ruta);
    fuzz::exigir(pm.parametros() == esperados(ruta), "the run parameters follow the file's rules");
    return 0;
}

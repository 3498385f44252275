// Fuzzes the numbering of a register ("enum"): the input is the register file. Its numbered copy must
// hold, for every non-empty line in order, the row number, "|", the line with field 4 replaced by the
// record key when the line has more than 30 separators, padded to 49 separators, and CR LF. The
// expected lines are built here with a plain field-by-field split, against the tool's fast scan.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzApoyo.h"
#include "console/ArchivoUtil.h"
#include "platform/TextFile.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace {

// The numbered form of one non-empty register line, built the slow and obvious way.
std::string esperado(const std::string& linea) {
    std::vector<std::string> campos;
    size_t desde = 0;
    for (size_t fin; (fin = linea.find('|', desde)) != std::string::npos; desde = fin + 1)
        campos.push_back(linea.substr(desde, fin - desde));
    campos.push_back(linea.substr(desde));
    const size_t separadores = campos.size() - 1;
    if (separadores > 30)
        campos[3] =
            quarn::ValidacionDataArchivoPlano().generarCodCar(campos[0], campos[6], campos[7], campos[8]);
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) r += '|';
        r += campos[i];
    }
    if (separadores < 49) r.append(49 - separadores, '|');
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string ruta = fuzz::carpeta() + "reg.txt";
    fuzz::escribir(ruta, data, size);
    quarn::ArchivoUtil archivoUtil;
    fuzz::exigir(archivoUtil.enumerarArchivoTxt(ruta) == 0, "numbering an existing register succeeds");

    std::string previsto;
    quarn::TextReader entrada;
    fuzz::exigir(entrada.open(ruta), "the register opens");
    std::string linea;
    long long fila = 0;
    while (entrada.readLine(linea)) {
        if (linea.empty()) continue;
        previsto += std::to_string(++fila) + "|" + esperado(linea) + "\r\n";
    }
    fuzz::exigir(fuzz::leer(ruta + ".enu") == previsto, "the numbered register holds every line, numbered");
    return 0;
}

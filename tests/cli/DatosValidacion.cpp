#include "cli/DatosValidacion.h"

#include <sqlite3.h>

namespace datos {

const char* const kEsquema =
    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE NOINCLCOMP(COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE COMPTXT(COD_CAR TEXT);"
    "CREATE INDEX PROPCOMP_CAR ON PROPCOMP(COD_CAR);"
    "CREATE INDEX NOINCLCOMP_CAR ON NOINCLCOMP(COD_CAR);"
    "CREATE INDEX COMPTXT_CAR ON COMPTXT(COD_CAR);";

std::string crearBase(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(ruta.c_str(), &db) != SQLITE_OK) {
        std::string mensaje = sqlite3_errmsg(db);
        sqlite3_close(db);
        return mensaje;
    }
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return mensaje;
}

namespace {
std::string rellenar(const std::string& texto, size_t ancho) {
    return texto.size() >= ancho ? texto.substr(texto.size() - ancho)
                                 : std::string(ancho - texto.size(), '0') + texto;
}
}  // namespace

std::string clave(const std::string& tipo, const std::string& serie, const std::string& numero) {
    return "20000000001" + rellenar(tipo, 2) + rellenar(serie, 4) + rellenar(numero, 10);
}

std::vector<std::string> factura(const std::string& serie, const std::string& numero) {
    return {"20000000001",
            "EMPRESA SAC",
            "202303",
            clave("01", serie, numero),
            "15/03/2023",
            "",
            "01",
            serie,
            numero,
            "",
            "6",
            "20100000009",
            "CLIENTE SA",
            "0.00",
            "100.00",
            "0.00",
            "18.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "118.00",
            "PEN",
            "",
            "",
            "",
            "",
            "",
            ""};
}

std::string unir(const std::vector<std::string>& campos) {
    std::string linea;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) linea += '|';
        linea += campos[i];
    }
    return linea;
}

std::string lineaEnumerada(int numero, std::vector<std::string> campos) {
    while (campos.size() < 50) campos.emplace_back();
    return std::to_string(numero) + "|" + unir(campos);
}

std::string propiedades(const std::string& rutaBase) {
    return "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\nNOM_EMPL=EMPRESA SAC\nNUM_TICKET=T77\n"
           "MONEDA_CONTA=PEN\nTASA_MONTO_IGV=18\nUSUARIO_ZEL=u\nRUTA_SQLITE=" +
           rutaBase + "\nCIIU=4711\nESTABTRIBU=false\n";
}

std::vector<std::string> lineasCrLf(const std::string& bytes, bool* cortada) {
    std::vector<std::string> lineas;
    bool mal = false;
    size_t desde = 0;
    for (size_t fin; (fin = bytes.find('\n', desde)) != std::string::npos; desde = fin + 1) {
        if (fin == desde || bytes[fin - 1] != '\r') {
            mal = true;
            lineas.push_back(bytes.substr(desde, fin - desde));
        } else {
            lineas.push_back(bytes.substr(desde, fin - 1 - desde));
        }
    }
    if (desde != bytes.size()) mal = true;
    if (cortada != nullptr) *cortada = mal;
    return lineas;
}

std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> r;
    size_t desde = 0;
    for (size_t fin; (fin = linea.find('|', desde)) != std::string::npos; desde = fin + 1)
        r.push_back(linea.substr(desde, fin - desde));
    r.push_back(linea.substr(desde));
    return r;
}

}  // namespace datos

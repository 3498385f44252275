/*
 * Checks how cargarParametros reads a parameter file into the eleven run parameters: which lines
 * count, how the key and value are split, repeated keys, line endings, and exactly what it logs.
 * Each case gets its own temporary folder, parameter file and log, and the log is read only after
 * the Logger's scope ends. The other tests check that a new engine starts with every parameter
 * empty and that a missing file ends the run with status -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "console/FinProceso.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

namespace {

using Parametros = std::vector<std::string>;  // NUM_RUC .. ESTABTRIBU in declaration order

// The texts of the log's lines (after the time stamp and "|"), in order.
std::vector<std::string> textosLog(const std::string& bytes) {
    std::vector<std::string> textos;
    size_t inicio = 0;
    // The stamp contains no '|', so the first '|' separates stamp from text and any later '|'
    // stays in the text. A line with no '|' yields itself whole, because npos plus one wraps to 0.
    for (size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
        std::string linea = bytes.substr(inicio, fin - inicio);
        textos.push_back(linea.substr(linea.find('|') + 1));
    }
    return textos;
}

// Eleven empty parameters with one set; for example, solo(7, "a") sets only RUTA_SQLITE.
Parametros solo(size_t indice, std::string valor) {
    Parametros p(11);
    p[indice] = std::move(valor);
    return p;
}

TEST(CargarParametros, RulesOfTheFile) {
    // The cases establish these rules. CORRELATIVO is never taken from the file. An empty line
    // stops reading, but a blank or tab-only line does not. The value ends at the next '=', so
    // "a=b=c" gives "a" and "==b" gives nothing. An empty value never overwrites an earlier one,
    // while a later non-empty value wins. Keys must match exactly in case and spacing, spaces
    // inside values are kept, CR before LF is dropped, and a final line with no line end is still
    // read.
    const struct {
        std::string contenido;
        Parametros esperado;
    } casos[] = {
        {"NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202401\nNOM_EMPL=EMPRESA "
         "SAC\nNUM_TICKET=T1\nMONEDA_CONTA=PEN\n"
         "TASA_MONTO_IGV=18\nUSUARIO_ZEL=U\nRUTA_SQLITE=/d/p.db\nCORRELATIVO=9\nCIIU=1234\nESTABTRIBU=1\n",
         {"20000000001", "202401", "EMPRESA SAC", "T1", "PEN", "18", "U", "/d/p.db", "", "1234", "1"}},
        {"", Parametros(11)},
        {"\nNUM_RUC=1\n", Parametros(11)},
        {"NUM_RUC=1\n\nPER_PERI_TRIBUTA=2\n", solo(0, "1")},
        {"RUTA_SQLITE=a=b=c\n", solo(7, "a")},
        {"RUTA_SQLITE==b\n", Parametros(11)},
        {"NUM_RUC=\nNUM_RUC=111\n", solo(0, "111")},
        {"NUM_RUC=111\nNUM_RUC=\n", solo(0, "111")},
        {"NUM_RUC=1\nNUM_RUC=2", solo(0, "2")},
        {"NUM_RUC\n", Parametros(11)},
        {"num_ruc=1\n", Parametros(11)},
        {"NUM_RUC =1\n", Parametros(11)},
        {" NUM_RUC=1\n", Parametros(11)},
        {"NUM_RUC= 1 \n", solo(0, " 1 ")},
        {"   \nNUM_RUC=1\n", solo(0, "1")},
        {"\t\nCIIU=5\n", solo(9, "5")},
        {"NUM_RUC=1\r\nCIIU=2\r\n",
         [] {
             Parametros p(11);
             p[0] = "1";
             p[9] = "2";
             return p;
         }()},
        {"=x\nx=\n=\n==\nESTABTRIBU=0", solo(10, "0")},
    };
    for (const auto& c : casos) {
        TempDir dir;
        std::string ruta = dir.write("prop.properties", c.contenido);
        {
            Logger log(dir.file("log.txt"));
            ProgramQuarnMain pm(&log);
            pm.cargarParametros(ruta);
            EXPECT_EQ(pm.parametros(), c.esperado) << c.contenido;
        }
        // Exactly two log lines are written, the start line with the path (spelled "incia" as the
        // code writes it) and the end line, whatever the file holds.
        EXPECT_EQ(
            textosLog(dir.read("log.txt")),
            (std::vector<std::string>{"incia carga de parametros " + ruta, "finaliza carga de parametros"}))
            << c.contenido;
    }
}

TEST(CargarParametros, NewEngineHasEveryParameterEmpty) {
    // A null Logger is accepted here because no load is made and nothing is logged.
    ProgramQuarnMain pm(nullptr);
    EXPECT_EQ(pm.parametros(), Parametros(11));
}

// A missing file ends the run with status -1: the loading throws, and main ends the process with it.
TEST(CargarParametros, MissingFileEndsTheRun) {
    TempDir dir;
    std::string ruta = dir.file("prop.properties");
    {
        Logger log(dir.file("log.txt"));
        ProgramQuarnMain pm(&log);
        // The load has to throw FinProceso; ADD_FAILURE runs only if it returns normally.
        try {
            pm.cargarParametros(ruta);
            ADD_FAILURE() << "a missing parameter file was loaded";
        } catch (const quarn::FinProceso& fin) {
            EXPECT_EQ(fin.estado(), -1);
        }
    }
    // Only the start line is logged, because the throw comes before the end line would be written.
    EXPECT_EQ(textosLog(dir.read("log.txt")), std::vector<std::string>{"incia carga de parametros " + ruta});
}

}  // namespace

}  // namespace quarn

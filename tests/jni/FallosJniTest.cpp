// Fault injection and data-safety invariants of the JNI library's validation run, from a real JVM: a
// bare Java host (HostValidacion) validates a register in a fresh folder, and this test reads what the
// library wrote, printed and reported. Outputs that cannot be written, a missing register, and hostile
// registers (a 100 MB line, NUL bytes, 0x1A, CR-only line ends, 5 million empty lines); then generated
// registers, whose every record must land once, whole, in the findings or the clean-records file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Proceso.h"
#include "TempDir.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"
#include "jni/ValidaFilaJni.h"
#include "jni/ValidaFuncional.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRuc = "20100066603";

// The 33 fields of a clean invoice of the declarant, number `numero`.
std::vector<std::string> limpio(const std::string& numero) {
    return {kRuc,
            "EMPRESA SA",
            "202303",
            "",
            "2023-03-15",
            "",
            "01",
            "F001",
            numero,
            "",
            "6",
            kRuc,
            "CLIENTE SAC",
            "",
            "100.00",
            "",
            "18.00",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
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
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) r += (i ? "|" : "") + campos[i];
    return r;
}

// The lines of a file written with CR LF; `cortada` is set when a line is not closed by CR LF.
std::vector<std::string> lineasCrLf(const std::string& bytes, bool& cortada) {
    std::vector<std::string> r;
    size_t desde = 0;
    for (size_t fin; (fin = bytes.find('\n', desde)) != std::string::npos; desde = fin + 1) {
        if (fin == desde || bytes[fin - 1] != '\r') cortada = true;
        r.push_back(bytes.substr(desde, fin - desde - (fin > desde && bytes[fin - 1] == '\r')));
    }
    if (desde != bytes.size()) cortada = true;
    return r;
}

class FallosJni : public ::testing::Test {
  protected:
    void SetUp() override { carpeta = dir.file("datos") + "/", fs::create_directory(carpeta); }

    // Runs the Java host on `carpeta` + `archivo`.
    Salida validar(const std::string& archivo = "reg.txt") const {
        Lanzamiento l;
        // No performance-data file: a JVM would leave its folder in /tmp whatever TMPDIR says.
        l.argv = {QUARN_JAVA, "-Xcheck:jni", "-XX:-UsePerfData", "-Djava.library.path=" QUARN_LIB_DIR,
                  "-cp",      QUARN_CLASES,  QUARN_HOST,         carpeta,
                  archivo};
        l.salida = dir.file("stdout");
        l.error = dir.file("stderr");
        // The findings of five million empty lines take about 340 MiB, more than a child's usual limit.
        l.limiteArchivo = 1UL << 30;
        // A library built with AddressSanitizer needs its runtime preloaded into the JVM.
        if (*QUARN_JAVA_PRELOAD != '\0')
            l.entorno = {{"LD_PRELOAD", QUARN_JAVA_PRELOAD}, {"ASAN_OPTIONS", QUARN_JAVA_ASAN_OPTIONS}};
        return ejecutarProceso(l);
    }

    void escribir(const std::string& bytes, const std::string& archivo = "reg.txt") const {
        dir.write("datos/" + archivo, bytes);
    }
    std::string leer(const std::string& archivo) const { return TempDir::readBytes(carpeta + archivo); }

    // The lines of `archivo`, each of which must be closed by CR LF.
    std::vector<std::string> lineas(const std::string& archivo) const {
        bool cortada = false;
        std::vector<std::string> r = lineasCrLf(leer(archivo), cortada);
        EXPECT_FALSE(cortada) << archivo;
        return r;
    }

    // NUM_OPERACION of every line of the findings file.
    std::vector<std::string> filasConHallazgo() const {
        std::vector<std::string> r;
        for (const std::string& l : lineas("reg.txt.inc")) r.push_back(quarn::jni::split(l, '|').at(9));
        return r;
    }

    static std::string cuenta(long long n) { return "\nNumero de lineas del: " + std::to_string(n) + "\n"; }

    TempDir dir;
    std::string carpeta;
};

// Outputs that cannot be written: the failure is reported on the host's standard error. When an output
// cannot even be created the register is not read (findings with nowhere to go would be lost).
TEST_F(FallosJni, SalidasNoEscribibles) {
    escribir(unir(limpio("1")) + "\n" + unir(limpio("2")) + "\n");
    if (fs::exists("/dev/full")) {
        fs::create_symlink("/dev/full", carpeta + "reg.txt.cor");
        Salida r = validar();
        EXPECT_EQ(r.estado, 0);
        EXPECT_EQ(r.out, cuenta(2));
        EXPECT_NE(r.err.find("Error: validaArchivoParametrico: cannot write " + carpeta +
                             "reg.txt.cor: No space left on device"),
                  std::string::npos)
            << r.err;
        fs::remove(carpeta + "reg.txt.cor");
    }
    fs::remove(carpeta + "reg.txt.inc");
    fs::create_directory(carpeta + "reg.txt.inc");
    Salida r = validar();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Error: validaArchivoParametrico: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(carpeta + "reg.txt.inc"), std::string::npos) << r.err;
    EXPECT_EQ(leer("reg.txt.cor"), "");
}

// An output that cannot be created (a folder stands where it goes): its failure is reported once, naming
// it, and the register is not read.
TEST_F(FallosJni, SalidaQueNoSeCreaSeInformaUnaVez) {
    escribir(unir(limpio("1")) + "\n");
    for (const char* salida : {"reg.txt.inc", "reg.txt.cor"}) {
        fs::remove_all(carpeta + "reg.txt.inc");
        fs::remove_all(carpeta + "reg.txt.cor");
        fs::create_directory(carpeta + salida);
        const Salida r = validar();
        const std::string motivo = "Error: validaArchivoParametrico: cannot open " + carpeta + salida;
        size_t veces = 0;
        for (size_t p = r.err.find(motivo); p != std::string::npos; p = r.err.find(motivo, p + 1)) ++veces;
        EXPECT_EQ(veces, 1u) << salida << ": " << r.err;
        EXPECT_EQ(r.out, "") << salida;
    }
}

// An output that is the register itself under another name (a hard link, a symbolic link): the
// register is read whole, and both outputs are those of a run without the link. A hard link leaves the
// register as it was; a symbolic link stays a link, and the register it leads to gets that output.
TEST_F(FallosJni, SalidaQueEsElRegistro) {
    const std::string registro =
        unir(limpio("1")) + "\n" + unir(limpio("2")) + "|34\n" + unir(limpio("3")) + "\n";
    escribir(registro);
    const Salida referencia = validar();
    const std::string inc = leer("reg.txt.inc"), cor = leer("reg.txt.cor");
    ASSERT_EQ(referencia.out, cuenta(3));
    const struct {
        const char* salida;
        bool simbolico;
    } casos[] = {
        {"reg.txt.inc", false}, {"reg.txt.cor", false}, {"reg.txt.inc", true}, {"reg.txt.cor", true}};
    for (const auto& c : casos) {
        const std::string nombre = std::string(c.salida) + (c.simbolico ? " (symbolic link)" : "");
        fs::remove(carpeta + "reg.txt.inc");
        fs::remove(carpeta + "reg.txt.cor");
        if (c.simbolico) {
            fs::create_symlink("reg.txt", carpeta + c.salida);
        } else {
            fs::create_hard_link(carpeta + "reg.txt", carpeta + c.salida);
        }
        const Salida r = validar();
        EXPECT_EQ(r.out, cuenta(3)) << nombre << ": " << r.err;
        EXPECT_EQ(r.err, referencia.err) << nombre;
        const std::string& suya = std::string(c.salida) == "reg.txt.inc" ? inc : cor;
        EXPECT_EQ(leer("reg.txt"), c.simbolico ? suya : registro) << nombre;
        EXPECT_EQ(leer("reg.txt.inc"), inc) << nombre;
        EXPECT_EQ(leer("reg.txt.cor"), cor) << nombre;
        EXPECT_EQ(fs::is_symlink(carpeta + c.salida), c.simbolico) << nombre;
        escribir(registro);
    }
}

// The two outputs that are one file (one a link to the other, or a second name of it): refused before
// anything is written, naming both; the register is not read and the file keeps its bytes.
TEST_F(FallosJni, SalidasQueSonUnArchivo) {
    escribir(unir(limpio("1")) + "\n");
    const struct {
        const char* enlace;
        const char* destino;
        bool simbolico;
    } casos[] = {
        {"reg.txt.cor", "reg.txt.inc", true},
        {"reg.txt.cor", "reg.txt.inc", false},
        {"reg.txt.inc", "reg.txt.cor", true},
    };
    for (const auto& c : casos) {
        const std::string nombre = std::string(c.enlace) + (c.simbolico ? " -> " : " = ") + c.destino;
        fs::remove(carpeta + "reg.txt.inc");
        fs::remove(carpeta + "reg.txt.cor");
        escribir("previo\n", c.destino);
        if (c.simbolico) {
            fs::create_symlink(c.destino, carpeta + c.enlace);
        } else {
            fs::create_hard_link(carpeta + c.destino, carpeta + c.enlace);
        }
        const Salida r = validar();
        EXPECT_EQ(r.estado, 0) << nombre;
        EXPECT_EQ(r.out, "") << nombre;
        EXPECT_EQ(r.err, "Error: cannot write " + carpeta +
                             "reg.txt.cor: it is the same file as the output " + carpeta + "reg.txt.inc\n")
            << nombre;
        EXPECT_EQ(leer(c.destino), "previo\n") << nombre;
        EXPECT_EQ(fs::is_symlink(carpeta + c.enlace), c.simbolico) << nombre;
    }
}

// A folder without write permission (made immutable, since root passes over permission bits): nothing
// can be created, the failure is reported and the register is not read.
TEST_F(FallosJni, CarpetaSinPermisoDeEscritura) {
    escribir(unir(limpio("1")) + "\n");
    if (std::system(("chattr +i '" + carpeta + "' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    Salida r = validar();
    (void)std::system(("chattr -i '" + carpeta + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Error: validaArchivoParametrico: cannot open " + carpeta +
                         "reg.txt.inc: Operation not permitted"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(carpeta + "reg.txt.inc") || fs::exists(carpeta + "reg.txt.cor"));
}

// A register that is missing: the line tools' message, both outputs created empty.
TEST_F(FallosJni, RegistroAusente) {
    Salida r = validar();
    EXPECT_EQ(r.out, "Error: No se encontr el archivo.\n");
    EXPECT_TRUE(fs::exists(carpeta + "reg.txt.inc") && leer("reg.txt.inc").empty());
    EXPECT_TRUE(fs::exists(carpeta + "reg.txt.cor") && leer("reg.txt.cor").empty());
}

// A record of 100 MB (a free field of that size) between two clean ones: its finding on field 34, the
// others copied, nothing cut.
TEST_F(FallosJni, LineaDeCienMegabytes) {
    std::vector<std::string> enorme = limpio("2");
    enorme.push_back(std::string(100 << 20, 'x'));
    escribir(unir(limpio("1")) + "\n" + unir(enorme) + "\n" + unir(limpio("3")) + "\n");
    Salida r = validar();
    EXPECT_EQ(r.out, cuenta(3)) << r.err;
    const std::vector<std::string> inc = lineas("reg.txt.inc");
    ASSERT_EQ(inc.size(), 1u);
    EXPECT_EQ(quarn::jni::split(inc[0], '|').at(9), "2");
    EXPECT_EQ(quarn::jni::split(inc[0], '|').at(10), "34");
    EXPECT_EQ(lineas("reg.txt.cor"), (std::vector<std::string>{unir(limpio("1")), unir(limpio("3"))}));
}

// NUL bytes in a name and in a free field: the record is reported or copied with its bytes intact.
TEST_F(FallosJni, RegistroConBytesNul) {
    std::vector<std::string> nombre = limpio("2");
    nombre[12] = std::string("CLIENTE\0SAC", 11);
    std::vector<std::string> libre = limpio("3");
    libre.push_back(std::string("a\0b", 3));
    escribir(unir(limpio("1")) + "\n" + unir(nombre) + "\n" + unir(libre) + "\n");
    Salida r = validar();
    EXPECT_EQ(r.out, cuenta(3)) << r.err;
    const std::vector<std::string> cor = lineas("reg.txt.cor");
    const std::vector<std::string> inc = filasConHallazgo();
    for (const auto& [fila, texto] : std::map<std::string, std::string>{
             {"1", unir(limpio("1"))}, {"2", unir(nombre)}, {"3", unir(libre)}}) {
        const bool enInc = std::find(inc.begin(), inc.end(), fila) != inc.end();
        const bool enCor = std::count(cor.begin(), cor.end(), texto) == 1;
        EXPECT_NE(enInc, enCor) << "record " << fila;
    }
}

// 0x1A ends the register as its physical end does, right after a line end or in place of one; CR-only
// line ends are no line ends: a register without a line feed is one record that keeps its CRs, and the
// same bytes closed by a line end are that same record.
TEST_F(FallosJni, ControlZYFinesDeLineaCr) {
    for (const char* fin : {"\n\x1A", "\x1A"}) {
        escribir(unir(limpio("1")) + "\n" + unir(limpio("2")) + fin + unir(limpio("3")) + "\n");
        EXPECT_EQ(validar().out, cuenta(2)) << fin;
        EXPECT_EQ(lineas("reg.txt.cor"), (std::vector<std::string>{unir(limpio("1")), unir(limpio("2"))}));
    }

    const std::string soloCr = unir(limpio("1")) + "\r" + unir(limpio("2")) + "\r";
    std::string inc;
    for (const std::string fin : {"", "\r\n"}) {
        escribir(soloCr + fin);
        EXPECT_EQ(validar().out, cuenta(1));
        const std::vector<std::string> filas = filasConHallazgo();
        EXPECT_FALSE(filas.empty());
        for (const std::string& f : filas) EXPECT_EQ(f, "1");
        EXPECT_EQ(leer("reg.txt.cor"), "");
        if (fin.empty()) {
            inc = leer("reg.txt.inc");
        } else {
            EXPECT_EQ(leer("reg.txt.inc"), inc);
        }
    }

    escribir(unir(limpio("1")) + "\r" + unir(limpio("2")) + "\r\n");
    EXPECT_EQ(validar().out, cuenta(1));
    const std::vector<std::string> filas = filasConHallazgo();
    EXPECT_FALSE(filas.empty());
    for (const std::string& f : filas) EXPECT_EQ(f, "1");
    EXPECT_EQ(leer("reg.txt.cor"), "");
}

// Five million empty lines: each is a record of one empty field with its own 999 line, numbered on.
TEST_F(FallosJni, CincoMillonesDeLineasVacias) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr long long kVacias = 500'000;  // the instrumented build is ten times slower; the same path
#else
    constexpr long long kVacias = 5'000'000;
#endif
    escribir(unir(limpio("1")) + "\n" + std::string(kVacias, '\n') + unir(limpio("2")) + "\n");
    EXPECT_EQ(validar().out, cuenta(kVacias + 2));
    EXPECT_EQ(lineas("reg.txt.cor"), (std::vector<std::string>{unir(limpio("1")), unir(limpio("2"))}));
    // Every line is the 999 line of its record, numbered on from 2, closed by CR LF.
    const std::string inc = leer("reg.txt.inc");
    const std::string modelo =
        quarn::jni::txtInc(kRuc, "202303", "", "", "", 999, 123456789, "0", "4", "0", "");
    const std::string antes = modelo.substr(0, modelo.find("123456789"));
    const std::string despues = modelo.substr(antes.size() + 9);
    long long fila = 2;
    for (size_t desde = 0; desde < inc.size(); ++fila) {
        const size_t fin = inc.find("\r\n", desde);
        ASSERT_NE(fin, std::string::npos) << "a line not closed by CR LF at byte " << desde;
        const std::string_view linea(inc.data() + desde, fin - desde);
        ASSERT_TRUE(linea.size() > antes.size() + despues.size() && linea.starts_with(antes) &&
                    linea.ends_with(despues) &&
                    linea.substr(antes.size(), linea.size() - antes.size() - despues.size()) ==
                        std::to_string(fila))
            << "record " << fila << ": " << linea;
        desde = fin + 2;
    }
    EXPECT_EQ(fila - 2, kVacias);
}

// Generated registers: every record (a line, the last one even without a line end) is either reported
// in ".inc" by its number (its row check's lines) or copied once, unchanged, to ".cor", in order; the
// 101 lines belong to copied records; every line is whole. Each register is run as generated, closed by
// a line end, and again without its final line end, which must cost no record.
TEST_F(FallosJni, CadaRegistroUnaVez) {
    for (unsigned semilla = 1; semilla <= 3; ++semilla) {
        std::mt19937 azar(semilla);
        std::vector<std::string> registros;
        std::string registro;
        for (int i = 1; i <= 3000; ++i) {
            std::vector<std::string> f = limpio(std::to_string(i));
            switch (azar() % 7) {
                case 0:
                    f[26] = "USD";
                    break;  // a rate missing
                case 1:
                    f[16] = "17.00";
                    break;  // IGV differs: a 101 line
                case 2:
                    f.resize(1 + azar() % 40);
                    break;  // few fields, or free ones
                case 3:
                    f.push_back("libre"), f.push_back("a/b");
                    break;
                case 4:
                    f[0] = "10000000006";
                    break;  // another declarant
                case 5:
                    f = {""};
                    break;  // an empty line
                default:
                    break;
            }
            registros.push_back(unir(f));
            registro += registros.back() + (azar() % 10 ? "\n" : "\r\n");
        }
        // The same records with the last one not closed: an empty last line is then no line at all.
        std::string sinFin = registro.substr(0, registro.size() - (registro.ends_with("\r\n") ? 2 : 1));
        std::vector<std::string> registrosSinFin = registros;
        if (registrosSinFin.back().empty()) registrosSinFin.pop_back();
        std::string incConFin, corConFin;
        for (const bool conFin : {true, false}) {
            const std::vector<std::string>& esperados = conFin ? registros : registrosSinFin;
            escribir(conFin ? registro : sinFin);
            Salida r = validar();
            ASSERT_EQ(r.out, cuenta(static_cast<long long>(esperados.size()))) << r.err;
            const std::vector<std::string> inc = lineas("reg.txt.inc");
            const std::vector<std::string> cor = lineas("reg.txt.cor");
            std::map<int, std::vector<std::string>> codigos;  // codes reported per record
            for (const std::string& l : inc) {
                const std::vector<std::string> c = quarn::jni::split(l, '|');
                ASSERT_EQ(c.size(), 16u) << l;
                codigos[std::stoi(c.at(9))].push_back(c.at(3));
            }
            size_t siguiente = 0;  // the next line of ".cor"
            for (size_t i = 0; i < esperados.size(); ++i) {
                const int n = static_cast<int>(i + 1);
                const bool limpia = !codigos.count(n) || codigos[n] == std::vector<std::string>{"101"};
                if (limpia) {
                    ASSERT_LT(siguiente, cor.size()) << "record " << n;
                    ASSERT_EQ(cor[siguiente++], esperados[i]) << "record " << n;
                }
            }
            EXPECT_EQ(siguiente, cor.size());
            if (conFin) {
                incConFin = leer("reg.txt.inc");
                corConFin = leer("reg.txt.cor");
            } else if (esperados.size() == registros.size()) {
                EXPECT_EQ(leer("reg.txt.inc"), incConFin) << "seed " << semilla;
                EXPECT_EQ(leer("reg.txt.cor"), corConFin) << "seed " << semilla;
            }
        }
    }
}

}  // namespace

// The library's six native methods driven by anfitrion_jni, the host that stands in for a JVM, on
// generated registers (LF, CR LF and mixed line ends, a last line without one) and line files, a missing
// file and a null argument for every method. The Linux library must keep the JNI contract (the host ends
// with status 0); with the cross-built host and DLL configured, the same calls made under wine must
// leave the same files byte for byte, the same results and the same standard output and error. The
// Windows streams are in text mode: their CR LF line ends are turned into LF before comparing, and the
// run folder's path, which the methods print, is written "<carpeta>" in both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Proceso.h"
#include "RegistrosJni.h"
#include "TempDir.h"
#include "jni/UtilitariosJni.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRuc = "20100066603";
constexpr const char* kTicket = "T20231";
using registros_jni::kFactura;
using registros_jni::registros;

enum class Fin { lf, crlf, mezcla };

// The lines joined with line ends of kind `fin` (a mix drawn from the lines themselves); the last line
// gets one only when `ultimo`.
std::string texto(const std::vector<std::string>& lineas, Fin fin, bool ultimo) {
    std::string r;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        r += lineas[i];
        if (i + 1 == lineas.size() && !ultimo) break;
        const bool crlf = fin == Fin::crlf || (fin == Fin::mezcla && (i * 7 + lineas[i].size()) % 3 == 0);
        r += crlf ? "\r\n" : "\n";
    }
    return r;
}

// `cuantas` lines picked from `fondo` with repetition: line files that share some lines.
std::vector<std::string> elegir(const std::vector<std::string>& fondo, int cuantas, unsigned semilla) {
    std::mt19937 azar(semilla);
    std::vector<std::string> r;
    for (int i = 0; i < cuantas; ++i) r.push_back(fondo[azar() % fondo.size()]);
    return r;
}

void escribir(const fs::path& ruta, const std::string& bytes) {
    fs::create_directories(ruta.parent_path());
    std::FILE* f = std::fopen(ruta.string().c_str(), "wb");
    ASSERT_NE(f, nullptr) << ruta;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size()) << ruta;
    ASSERT_EQ(std::fclose(f), 0) << ruta;
}

// The inputs of a run, in `carpeta`.
void prepararEntradas(const fs::path& carpeta) {
    const std::vector<std::string> fondo = registros(4, 400);
    escribir(carpeta / "reg_lf.txt", texto(registros(1, 2000), Fin::lf, false));
    escribir(carpeta / "reg_crlf.txt", texto(registros(2, 2000), Fin::crlf, true));
    escribir(carpeta / "sub" / "mixto.txt", texto(registros(3, 1000), Fin::mezcla, true));
    escribir(carpeta / "a.txt", texto(elegir(fondo, 700, 5), Fin::mezcla, true));
    escribir(carpeta / "b.txt", texto(elegir(fondo, 500, 6), Fin::crlf, false));
    escribir(carpeta / "vacio.txt", "");
    escribir(carpeta / "solo_fin.txt", "\n");
    escribir(carpeta / "cr_suelto.txt", "a\rb\r\nc%d\n\r\n\x1a tras control-Z\n");
}

// The calls, one a line, tab-separated; `abs` is the run folder's absolute path with a final "/", used
// where a method takes a folder or prints a path.
std::string guion(const std::string& abs) {
    const std::vector<std::vector<std::string>> llamadas = {
        {"contarFilas", "reg_lf.txt"},
        {"contarFilas", "reg_crlf.txt"},
        {"contarFilas", abs + "sub/mixto.txt"},
        {"contarFilas", "vacio.txt"},
        {"contarFilas", "solo_fin.txt"},
        {"contarFilas", "cr_suelto.txt"},
        {"contarFilas", "no_existe.txt"},
        {"contarFilas", "<null>"},
        {"cortarArchivo", "", "reg_lf.txt", "700"},
        {"cortarArchivo", abs + "sub/", "mixto.txt", "333"},
        {"cortarArchivo", "", "reg_crlf.txt", "2000"},
        {"cortarArchivo", "", "vacio.txt", "2"},
        {"cortarArchivo", "", "cr_suelto.txt", "1"},
        {"cortarArchivo", "", "reg_crlf.txt", "0"},
        {"cortarArchivo", "", "no_existe.txt", "5"},
        {"cortarArchivo", "<null>", "reg_lf.txt", "5"},
        // Before any interseccion the findings carry an empty ticket; after it, kTicket.
        {"validaArchivoParametrico", "", "reg_lf.txt", kRuc, "EMPRESA SA", "202303", "PEN", "0.18"},
        {"interseccion", "a.txt", "b.txt", "int.txt", kTicket},
        {"validaArchivoParametrico", "", "reg_crlf.txt", kRuc, "EMPRESA SA", "202303", "PEN", "0.18"},
        {"validaArchivoParametrico", abs + "sub/", "mixto.txt", kRuc, "EMPRESA SA", "202303", "USD", "0,18"},
        {"validaArchivoParametrico", "", "no_existe.txt", kRuc, "EMPRESA SA", "202303", "PEN", "0.18"},
        {"validaArchivoParametrico", "", "reg_lf.txt", kRuc, "<null>", "202303", "PEN", "0.18"},
        {"diff", "a.txt", "b.txt", "dif_ab.txt"},
        {"diff", "b.txt", "a.txt", "dif_ba.txt"},
        {"diff", "cr_suelto.txt", "vacio.txt", "dif_cr.txt"},
        {"diff", "a.txt", "no_existe.txt", "dif_a.txt"},
        {"diff", "no_existe.txt", "a.txt", "dif_n.txt"},
        {"diff", "a.txt", "b.txt", "<null>"},
        {"interseccion", "no_existe.txt", "b.txt", "int_n.txt", "T2"},
        {"interseccion", "a.txt", "a.txt", "int_aa.txt", kTicket},
        {"interseccion", "a.txt", "b.txt", "int_x.txt", "<null>"},
        {"compararArchivos", "a.txt", "b.txt", "cmp_signos.txt", "cmp_comunes.txt"},
        {"compararArchivos", "b.txt", abs + "a.txt", abs + "cmp2_signos.txt", "cmp2_comunes.txt"},
        {"compararArchivos", "a.txt", "no_existe.txt", "cmp3_signos.txt", "cmp3_comunes.txt"},
        {"compararArchivos", "<null>", "b.txt", "cmp4_signos.txt", "cmp4_comunes.txt"},
    };
    std::string r;
    for (const std::vector<std::string>& l : llamadas) {
        for (std::size_t i = 0; i < l.size(); ++i) r += (i ? "\t" : "") + l[i];
        r += "\n";
    }
    return r;
}

// Every occurrence of `de` in `texto` replaced by `a`.
std::string reemplazar(std::string texto, const std::string& de, const std::string& a) {
    for (std::size_t p = 0; (p = texto.find(de, p)) != std::string::npos; p += a.size())
        texto.replace(p, de.size(), a);
    return texto;
}

// What a host's run left: its status and streams (line ends and the folder's path normalised) and every
// file of its folder, by relative path.
struct Corrida {
    Salida salida;
    std::map<std::string, std::string> archivos;
};

class AnfitrionJni : public ::testing::Test {
  protected:
    // Runs `programa` (the host, or wine and the host) with `biblioteca` over the script in a fresh
    // folder `nombre` laid out by prepararEntradas. `textoWindows`: the streams are in text mode.
    Corrida correr(const std::vector<std::string>& programa, const std::string& biblioteca,
                   const std::string& nombre, bool textoWindows) {
        return correr(programa, biblioteca, nombre, textoWindows, prepararEntradas, guion);
    }

    // As above, with the inputs laid out by `preparar(carpeta)` and the script `guionDe(abs)`.
    Corrida correr(const std::vector<std::string>& programa, const std::string& biblioteca,
                   const std::string& nombre, bool textoWindows,
                   const std::function<void(const fs::path&)>& preparar,
                   const std::function<std::string(const std::string&)>& guionDe) {
        const fs::path carpeta = raiz_.path() / nombre;
        fs::create_directories(carpeta);
        preparar(carpeta);
        const std::string abs = carpeta.string() + "/";
        const fs::path rutaGuion = raiz_.path() / (nombre + ".guion");
        escribir(rutaGuion, guionDe(abs));
        Lanzamiento l;
        l.argv = programa;
        l.argv.insert(l.argv.end(), {biblioteca, rutaGuion.string()});
        l.carpeta = carpeta;
        l.salida = (raiz_.path() / (nombre + ".out")).string();
        l.error = (raiz_.path() / (nombre + ".err")).string();
        const char* wine = std::getenv("WINEDEBUG");
        l.entorno = {{"WINEDEBUG", wine != nullptr ? wine : "-all"}};
        Corrida c{ejecutarProceso(l), {}};
        for (std::string* s : {&c.salida.out, &c.salida.err}) {
            if (textoWindows) *s = reemplazar(*s, "\r\n", "\n");
            *s = reemplazar(*s, carpeta.string(), "<carpeta>");
        }
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(carpeta)) {
            if (e.is_regular_file())
                c.archivos[fs::relative(e.path(), carpeta).string()] = TempDir::readBytes(e.path().string());
        }
        return c;
    }

    Corrida correrLinux() { return correr({QUARN_ANFITRION_JNI}, QUARN_BIBLIOTECA_LINUX, "linux", false); }

    TempDir raiz_;
};

// The null argument of each method: reported on standard error, nothing done.
constexpr const char* kErroresNulos =
    "Error: contarFilas: argumento de texto nulo\n"
    "Error: cortarArchivo: argumento de texto nulo\n"
    "Error: validaArchivoParametrico: argumento de texto nulo\n"
    "Error: diff: argumento de texto nulo\n"
    "Error: interseccion: argumento de texto nulo\n"
    "Error: compararArchivos: argumento de texto nulo\n";

// Field 8 (the ticket) of every line of a findings file.
std::vector<std::string> tickets(const std::string& inc) {
    std::vector<std::string> r;
    for (std::size_t desde = 0, fin; (fin = inc.find("\r\n", desde)) != std::string::npos; desde = fin + 2) {
        r.push_back(quarn::jni::split(inc.substr(desde, fin - desde), '|').at(7));
    }
    return r;
}

TEST_F(AnfitrionJni, ContratoBibliotecaLinux) {
    const Corrida c = correrLinux();
    ASSERT_EQ(c.salida.estado, 0) << c.salida.err;
    EXPECT_EQ(c.salida.err, kErroresNulos);
    // A few results the host saw, as the methods give them.
    for (const char* esperado : {
             "=> contarFilas(\"reg_lf.txt\")\nNumero de Lineas en reg_lf.txt: 2000\n<= 2000\n",
             "=> contarFilas(\"<carpeta>/sub/mixto.txt\")\nNumero de Lineas en <carpeta>/sub/mixto.txt: "
             "1000\n<= 1000\n",
             "=> contarFilas(\"no_existe.txt\")\nError: No se encontr el archivo.\n<= -1\n",
             "=> contarFilas(null)\n<= -1\n",
             "=> cortarArchivo(\"\", \"reg_lf.txt\", 700)\n<= {\"reg_lf.txt.1\", \"reg_lf.txt.2\", "
             "\"reg_lf.txt.3\"}\n",
             "=> cortarArchivo(\"\", \"reg_crlf.txt\", 2000)\n<= {\"reg_crlf.txt.1\", \"reg_crlf.txt.2\"}\n",
             "=> cortarArchivo(\"\", \"reg_crlf.txt\", 0)\n<= {}\n",
             "=> cortarArchivo(null, \"reg_lf.txt\", 5)\n<= {}\n",
         }) {
        EXPECT_NE(c.salida.out.find(esperado), std::string::npos) << esperado << "\nin:\n" << c.salida.out;
    }
    // The ticket of the interseccion made between the two runs reaches only the second run's findings.
    const std::vector<std::string> antes = tickets(c.archivos.at("reg_lf.txt.inc"));
    const std::vector<std::string> despues = tickets(c.archivos.at("reg_crlf.txt.inc"));
    ASSERT_FALSE(antes.empty());
    ASSERT_FALSE(despues.empty());
    EXPECT_EQ(antes, std::vector<std::string>(antes.size(), ""));
    EXPECT_EQ(despues, std::vector<std::string>(despues.size(), kTicket));
}

// The inputs of the last-line comparison: every file's last line is not empty, and it is closed by a
// line end only in the run "con_fin", so the files with and without it hold the same lines.
struct UltimaLinea {
    std::string nombre;
    std::vector<std::string> lineas;
    Fin fin;
    std::string cola;  // bytes that end the last line ("\r": a CR that stays in it, since no LF follows)
    std::string tras;  // bytes after the last line and its line end ("\x1A...": the end of the input)
};

std::vector<UltimaLinea> entradasUltimaLinea() {
    const std::vector<std::string> fondo = registros(14, 300);
    std::vector<UltimaLinea> r = {
        {"reg_lf.txt", registros(11, 900), Fin::lf, "", ""},
        {"reg_crlf.txt", registros(12, 900), Fin::crlf, "", ""},
        {"reg_cr.txt", registros(13, 300), Fin::crlf, "\r", ""},
        {"reg_z.txt", registros(15, 300), Fin::mezcla, "", "\x1A tras control-Z\n"},
        {"uno.txt", {kFactura}, Fin::lf, "", ""},
        {"a.txt", elegir(fondo, 600, 16), Fin::mezcla, "", ""},
        {"b.txt", elegir(fondo, 400, 17), Fin::crlf, "", ""},
    };
    for (UltimaLinea& e : r) {
        if (e.lineas.back().empty()) e.lineas.back() = kFactura;
    }
    return r;
}

void prepararUltimaLinea(const fs::path& carpeta, bool cerrada) {
    for (const UltimaLinea& e : entradasUltimaLinea()) {
        const std::string fin = !cerrada ? "" : e.fin == Fin::lf ? "\n" : "\r\n";
        escribir(carpeta / e.nombre, texto(e.lineas, e.fin, false) + e.cola + fin + e.tras);
    }
}

// Every method that reads lines, on every input: counting, validating and the three set tools.
std::string guionUltimaLinea(const std::string&) {
    std::string r;
    for (const UltimaLinea& e : entradasUltimaLinea()) r += "contarFilas\t" + e.nombre + "\n";
    for (const char* reg : {"reg_lf.txt", "reg_crlf.txt", "reg_cr.txt", "reg_z.txt", "uno.txt"})
        r += std::string("validaArchivoParametrico\t\t") + reg + "\t" + kRuc +
             "\tEMPRESA SA\t202303\tPEN\t0.18\n";
    r += "diff\ta.txt\tb.txt\tdif_ab.txt\n";
    r += "diff\tb.txt\ta.txt\tdif_ba.txt\n";
    r += "diff\treg_lf.txt\tuno.txt\tdif_reg.txt\n";
    r += std::string("interseccion\ta.txt\tb.txt\tint_ab.txt\t") + kTicket + "\n";
    r += "interseccion\tuno.txt\treg_lf.txt\tint_uno.txt\tT2\n";
    r += "compararArchivos\ta.txt\tb.txt\tcmp_signos.txt\tcmp_comunes.txt\n";
    r += "compararArchivos\treg_crlf.txt\treg_cr.txt\tcmp2_signos.txt\tcmp2_comunes.txt\n";
    return r;
}

// Each input without the line end of its last line gives what it gives with it: every method's
// output files, results and printed counts (a line's count from contarFilas, each list's and each
// register's "Numero de lineas del") are the same, and the counts are the files' lines.
TEST_F(AnfitrionJni, UltimaLineaSinSalto) {
    struct Plataforma {
        std::vector<std::string> programa;
        std::string biblioteca;
        bool textoWindows;
    };
    std::vector<std::pair<std::string, Plataforma>> plataformas = {
        {"linux", {{QUARN_ANFITRION_JNI}, QUARN_BIBLIOTECA_LINUX, false}}};
#ifdef QUARN_ANFITRION_WINDOWS
    plataformas.push_back({"windows", {{QUARN_WINE, QUARN_ANFITRION_WINDOWS}, QUARN_DLL_WINDOWS, true}});
#endif
    const std::vector<UltimaLinea> entradas = entradasUltimaLinea();
    std::map<std::string, std::string> referencia;  // the Linux run with closed last lines
    std::string salidaReferencia;
    for (const auto& [sistema, p] : plataformas) {
        for (const bool cerrada : {true, false}) {
            const std::string nombre = sistema + (cerrada ? "_con_fin" : "_sin_fin");
            const Corrida c = correr(
                p.programa, p.biblioteca, nombre, p.textoWindows,
                [cerrada](const fs::path& carpeta) { prepararUltimaLinea(carpeta, cerrada); },
                guionUltimaLinea);
            ASSERT_EQ(c.salida.estado, 0) << nombre << ": " << c.salida.err;
            EXPECT_EQ(c.salida.err, "") << nombre;
            for (const UltimaLinea& e : entradas) {
                const std::string n = std::to_string(e.lineas.size());
                EXPECT_NE(c.salida.out.find("=> contarFilas(\"" + e.nombre + "\")\nNumero de Lineas en " +
                                            e.nombre + ": " + n + "\n<= " + n + "\n"),
                          std::string::npos)
                    << nombre << ": " << e.nombre;
                if (e.nombre.starts_with("reg") || e.nombre == "uno.txt") {
                    EXPECT_NE(c.salida.out.find(
                                  "=> validaArchivoParametrico(\"\", \"" + e.nombre + "\", \"" + kRuc +
                                  "\", \"EMPRESA SA\", \"202303\", \"PEN\", \"0.18\")\n\nNumero "
                                  "de lineas del: " +
                                  n + "\n<= void\n"),
                              std::string::npos)
                        << nombre << ": " << e.nombre;
                }
            }
            std::map<std::string, std::string> salidas = c.archivos;
            for (const UltimaLinea& e : entradas) salidas.erase(e.nombre);
            if (referencia.empty()) {
                referencia = salidas;
                salidaReferencia = c.salida.out;
                continue;
            }
            EXPECT_EQ(c.salida.out, salidaReferencia) << nombre;
            for (const auto& [archivo, bytes] : referencia) {
                auto otro = salidas.find(archivo);
                ASSERT_NE(otro, salidas.end()) << archivo << " missing from " << nombre;
                EXPECT_TRUE(otro->second == bytes)
                    << archivo << " differs in " << nombre << " (" << otro->second.size() << " and "
                    << bytes.size() << " bytes)";
            }
            EXPECT_EQ(salidas.size(), referencia.size()) << nombre;
        }
    }
}

// Validations at once, each on a thread of its own, over registers that differ in their series, with
// a count beside them: each writes what it writes alone, and prints its count whole; on Linux and with
// the DLL under wine.
TEST_F(AnfitrionJni, LlamadasALaVez) {
    constexpr int kRegistros = 4, kFilas = 1500;
    const std::vector<std::string> carpetas = {"solo", "a", "b", "c"};
    auto preparar = [&](const fs::path& carpeta) {
        for (int i = 1; i <= kRegistros; ++i) {
            const std::string bytes =
                texto(registros_jni::conSeries(registros(static_cast<unsigned>(50 + i), kFilas),
                                               registros_jni::seriesDe(i)),
                      Fin::lf, true);
            for (const std::string& c : carpetas)
                escribir(carpeta / c / ("reg" + std::to_string(i) + ".txt"), bytes);
        }
    };
    auto guionDe = [&](const std::string&) {
        std::string r;
        auto validar = [&](const std::string& c, int i) {
            r += "validaArchivoParametrico\t" + c + "/\treg" + std::to_string(i) + ".txt\t" + kRuc +
                 "\tEMPRESA SA\t202303\tPEN\t0.18\n";
        };
        for (int i = 1; i <= kRegistros; ++i) validar("solo", i);
        for (std::size_t c = 1; c < carpetas.size(); ++c) {
            r += "&\n";
            for (int i = 1; i <= kRegistros; ++i) validar(carpetas[c], i);
            r += "contarFilas\t" + carpetas[c] + "/reg1.txt\n&\n";
        }
        return r;
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> plataformas = {
        {"linux", {QUARN_ANFITRION_JNI}}};
    std::map<std::string, std::string> bibliotecas = {{"linux", QUARN_BIBLIOTECA_LINUX}};
#ifdef QUARN_ANFITRION_WINDOWS
    plataformas.push_back({"windows", {QUARN_WINE, QUARN_ANFITRION_WINDOWS}});
    bibliotecas["windows"] = QUARN_DLL_WINDOWS;
#endif
    for (const auto& [sistema, programa] : plataformas) {
        const Corrida c = correr(programa, bibliotecas.at(sistema), "juntas_" + sistema, sistema == "windows",
                                 preparar, guionDe);
        ASSERT_EQ(c.salida.estado, 0) << sistema << ": " << c.salida.err;
        EXPECT_EQ(c.salida.err, "") << sistema;
        const std::string cuenta = "\nNumero de lineas del: " + std::to_string(kFilas) + "\n";
        std::size_t cuentas = 0;
        for (std::size_t p = c.salida.out.find(cuenta); p != std::string::npos;
             p = c.salida.out.find(cuenta, p + 1))
            ++cuentas;
        EXPECT_EQ(cuentas, kRegistros * carpetas.size()) << sistema << ":\n" << c.salida.out;
        for (int i = 1; i <= kRegistros; ++i) {
            for (const char* salida : {".inc", ".cor"}) {
                const std::string nombre = "reg" + std::to_string(i) + ".txt" + salida;
                const std::string& solo = c.archivos.at("solo/" + nombre);
                EXPECT_NE(solo, "") << sistema << ": " << nombre;
                for (std::size_t k = 1; k < carpetas.size(); ++k)
                    EXPECT_TRUE(c.archivos.at(carpetas[k] + "/" + nombre) == solo)
                        << sistema << ": " << carpetas[k] << "/" << nombre;
            }
        }
    }
}

#ifdef QUARN_ANFITRION_WINDOWS
TEST_F(AnfitrionJni, DllIgualQueBibliotecaLinux) {
    const Corrida linux = correrLinux();
    const Corrida windows = correr({QUARN_WINE, QUARN_ANFITRION_WINDOWS}, QUARN_DLL_WINDOWS, "windows", true);
    ASSERT_EQ(linux.salida.estado, 0) << linux.salida.err;
    ASSERT_EQ(windows.salida.estado, 0) << windows.salida.err;
    EXPECT_EQ(windows.salida.out, linux.salida.out);
    EXPECT_EQ(windows.salida.err, linux.salida.err);
    for (const auto& [nombre, bytes] : linux.archivos) {
        auto otro = windows.archivos.find(nombre);
        ASSERT_NE(otro, windows.archivos.end()) << nombre << " missing from the Windows run";
        EXPECT_TRUE(otro->second == bytes)
            << nombre << " differs (" << otro->second.size() << " and " << bytes.size() << " bytes)";
    }
    for (const auto& [nombre, bytes] : windows.archivos) {
        EXPECT_EQ(linux.archivos.count(nombre), 1u) << nombre << " written by the Windows run only";
    }
}
#endif

}  // namespace

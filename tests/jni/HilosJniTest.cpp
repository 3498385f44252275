// The library called from several Java threads at once, from a real JVM: a bare Java host (HostHilos)
// starts each group of calls together, one thread per call, and this test reads what the library
// wrote, printed and reported. The calls run one at a time, so the JVM never crashes and every call
// writes and prints what the same call writes and prints alone; a validation on a register that
// another call holds is still refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Proceso.h"
#include "RegistrosJni.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using Llamada = std::vector<std::string>;
using Grupo = std::vector<Llamada>;

constexpr int kFilas = 3000;  // records of every register, whose 5,000-byte lines make it over 64 KiB

Llamada validacion(const std::string& carpeta, const std::string& archivo) {
    return {
        "validaArchivoParametrico", carpeta, archivo, "20100066603", "EMPRESA SA", "202303", "PEN", "0.18"};
}

std::string cuenta(long long n) {
    return "\nNumero de lineas del: " + std::to_string(n) + "\n";
}

std::string rechazo(const std::string& ruta) {
    return "Error: validaArchivoParametrico: El registro " + ruta + " ya se esta validando en otra corrida\n";
}

// A register of kFilas generated records drawn from `semilla`, each closed by a line end; with the
// series of register `i` (seriesDe) when `i` is not 0.
std::string registro(unsigned semilla, int i = 0) {
    std::vector<std::string> lineas = registros_jni::registros(semilla, kFilas);
    if (i != 0) lineas = registros_jni::conSeries(lineas, registros_jni::seriesDe(i));
    std::string r;
    for (const std::string& l : lineas) r += l + "\n";
    return r;
}

// `cuantas` lines picked from 300 generated records with repetition, every `paso`-th one: line files
// that share some lines.
std::string lineas(int cuantas, size_t paso) {
    const std::vector<std::string> fondo = registros_jni::registros(41, 300);
    std::string r;
    for (size_t i = 0; i < static_cast<size_t>(cuantas); ++i) r += fondo[i * paso % fondo.size()] + "\n";
    return r;
}

// Whether `salida` is the texts of `bloques` one after another, each whole, in any order. No block may
// be the beginning of another one that differs from it.
bool bloquesEnteros(std::string_view salida, std::vector<std::string> bloques) {
    while (!bloques.empty()) {
        const auto b = std::find_if(bloques.begin(), bloques.end(),
                                    [&](const std::string& t) { return salida.starts_with(t); });
        if (b == bloques.end()) return false;
        salida.remove_prefix(b->size());
        bloques.erase(b);
    }
    return salida.empty();
}

class HilosJni : public ::testing::Test {
  protected:
    // Runs the host over `grupos`, in order; each group's calls at once.
    Salida correr(const std::vector<Grupo>& grupos) const {
        std::string guion;
        for (const Grupo& g : grupos) {
            for (const Llamada& l : g) {
                for (size_t i = 0; i < l.size(); ++i) guion += (i ? "\t" : "") + l[i];
                guion += "\n";
            }
            guion += "--\n";
        }
        Lanzamiento l;
        l.argv = {QUARN_JAVA, "-Xcheck:jni", "-XX:-UsePerfData", "-Djava.library.path=" QUARN_LIB_DIR,
                  "-cp",      QUARN_CLASES,  QUARN_HOST,         dir.write("guion", guion)};
        l.carpeta = dir.path();  // where a JVM that dies leaves its report
        l.salida = dir.file("stdout");
        l.error = dir.file("stderr");
        // A call that waited for a turn it is never given would hold the host without end.
        l.segundos = 120;
        if (*QUARN_JAVA_PRELOAD != '\0')
            l.entorno = {{"LD_PRELOAD", QUARN_JAVA_PRELOAD}, {"ASAN_OPTIONS", QUARN_JAVA_ASAN_OPTIONS}};
        return ejecutarProceso(l);
    }

    // The folder `nombre` of the test, made, with a final "/".
    std::string carpeta(const std::string& nombre) const {
        fs::create_directories(dir.path() / nombre);
        return dir.file(nombre) + "/";
    }

    // Every file of folder `nombre`, by name.
    std::map<std::string, std::string> archivos(const std::string& nombre) const {
        std::map<std::string, std::string> r;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path() / nombre))
            r[e.path().filename().string()] = TempDir::readBytes(e.path().string());
        return r;
    }

    TempDir dir;
};

// Four threads validating four different registers at once, several times: each run writes the files
// the same run writes alone and prints its count whole. The registers differ in their series too
// (short and long ones, which the rules remember from one record to the next).
TEST_F(HilosJni, CuatroRegistrosALaVez) {
    constexpr int kRegistros = 4, kRondas = 6;
    std::vector<Grupo> grupos;
    for (int i = 1; i <= kRegistros; ++i) {
        const std::string bytes = registro(static_cast<unsigned>(20 + i), i);
        const std::string nombre = "reg" + std::to_string(i) + ".txt";
        for (int r = 0; r <= kRondas; ++r) dir.write(carpeta("r" + std::to_string(r)) + nombre, bytes);
        grupos.push_back({validacion(carpeta("r0"), nombre)});  // alone
    }
    for (int r = 1; r <= kRondas; ++r) {
        Grupo g;
        for (int i = 1; i <= kRegistros; ++i)
            g.push_back(validacion(carpeta("r" + std::to_string(r)), "reg" + std::to_string(i) + ".txt"));
        grupos.push_back(g);
    }
    const Salida s = correr(grupos);
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    std::string out;
    for (int n = 0; n < kRegistros * (kRondas + 1); ++n) out += cuenta(kFilas);
    EXPECT_EQ(s.out, out);
    const std::map<std::string, std::string> solos = archivos("r0");
    ASSERT_EQ(solos.size(), 3u * kRegistros);
    EXPECT_NE(solos.at("reg1.txt.inc"), "");
    EXPECT_NE(solos.at("reg1.txt.cor"), "");
    for (int r = 1; r <= kRondas; ++r)
        EXPECT_TRUE(archivos("r" + std::to_string(r)) == solos) << "round " << r;
}

// Two threads on one register, under two names: the one that finds it held is refused at once with
// the usual message and creates nothing; the other gives what a run alone gives. The register is a
// FIFO that is written only once the refused call has returned, so the other call holds it meanwhile.
TEST_F(HilosJni, MismoRegistroUnaRechazada) {
    constexpr int kRondas = 3;
    const std::string bytes = registro(31);
    const std::string contenido = dir.write("contenido", bytes);
    dir.write(carpeta("solo") + "reg.txt", bytes);
    std::vector<Grupo> grupos = {{validacion(carpeta("solo"), "reg.txt")}};
    for (int r = 1; r <= kRondas; ++r) {
        const std::string c = carpeta("m" + std::to_string(r));
        ASSERT_EQ(mkfifo((c + "reg.txt").c_str(), 0600), 0);
        fs::create_symlink("reg.txt", c + "enlace.txt");
        grupos.push_back(
            {validacion(c, "reg.txt"), validacion(c, "enlace.txt"), {"fifo", c + "reg.txt", contenido}});
    }
    const Salida s = correr(grupos);
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.out, cuenta(kFilas) + cuenta(kFilas) + cuenta(kFilas) + cuenta(kFilas));
    const std::map<std::string, std::string> solo = archivos("solo");
    for (int r = 1; r <= kRondas; ++r) {
        const std::string c = carpeta("m" + std::to_string(r));
        const bool rechazadaPorNombre = s.err.find(rechazo(c + "reg.txt")) != std::string::npos;
        const bool rechazadaPorEnlace = s.err.find(rechazo(c + "enlace.txt")) != std::string::npos;
        EXPECT_NE(rechazadaPorNombre, rechazadaPorEnlace) << "round " << r << ": " << s.err;
        const std::string validado = rechazadaPorNombre ? "enlace.txt" : "reg.txt";
        const std::string rechazado = rechazadaPorNombre ? "reg.txt" : "enlace.txt";
        EXPECT_EQ(TempDir::readBytes(c + validado + ".inc"), solo.at("reg.txt.inc")) << "round " << r;
        EXPECT_EQ(TempDir::readBytes(c + validado + ".cor"), solo.at("reg.txt.cor")) << "round " << r;
        EXPECT_FALSE(fs::exists(c + rechazado + ".inc") || fs::exists(c + rechazado + ".cor"))
            << "round " << r;
    }
    // One refusal a round, and nothing else.
    EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), kRondas) << s.err;
}

// The line tools and validations at once, all six methods: every call writes the files it writes alone
// (the validations' findings carry the ticket that every interseccion sets alike) and prints its lines
// whole, the calls' lines one call after another.
TEST_F(HilosJni, HerramientasYValidacionesALaVez) {
    constexpr int kRondas = 6;
    const std::string comun = carpeta("comun");
    const std::string a = dir.write("comun/a.txt", lineas(700, 7));
    const std::string b = dir.write("comun/b.txt", lineas(500, 11));
    const std::string contado = dir.write("comun/contado.txt", registro(43));
    const std::string reg1 = registro(44), reg2 = registro(45), corte = registro(46);
    // Each call of a round, in folder `c`, and the lines it prints.
    struct Prevista {
        Llamada llamada;
        std::string imprime;
    };
    auto ronda = [&](const std::string& c) {
        dir.write(c + "reg1.txt", reg1);
        dir.write(c + "reg2.txt", reg2);
        dir.write(c + "corte.txt", corte);
        const std::string listas = cuenta(700) + cuenta(500);
        return std::vector<Prevista>{
            {validacion(c, "reg1.txt"), cuenta(kFilas)},
            {validacion(c, "reg2.txt"), cuenta(kFilas)},
            {{"interseccion", a, b, c + "int", "TK"}, listas},
            {{"diff", a, b, c + "dif"}, listas},
            {{"compararArchivos", a, b, c + "s3", c + "s4"},
             "s1" + a + "\ns2" + b + "\ns3" + c + "s3\ns4" + c + "s4\n" + listas +
                 "finalizado\nInicia Proceso de comparacion: finalizado"},
            {{"contarFilas", contado},
             "Numero de Lineas en " + contado + ": " + std::to_string(kFilas) + "\n"},
            {{"cortarArchivo", c, "corte.txt", "700"}, ""},
        };
    };
    // First the ticket, so that every validation's findings carry it; then each call alone.
    std::vector<Grupo> grupos = {{{"interseccion", a, b, comun + "int", "TK"}}};
    std::vector<std::string> bloques = {cuenta(700) + cuenta(500)};
    for (const Prevista& p : ronda(carpeta("r0"))) {
        grupos.push_back({p.llamada});
        bloques.push_back(p.imprime);
    }
    for (int r = 1; r <= kRondas; ++r) {
        Grupo g;
        for (const Prevista& p : ronda(carpeta("r" + std::to_string(r)))) {
            g.push_back(p.llamada);
            bloques.push_back(p.imprime);
        }
        grupos.push_back(g);
    }
    const Salida s = correr(grupos);
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    EXPECT_TRUE(bloquesEnteros(s.out, bloques)) << s.out;
    const std::map<std::string, std::string> solos = archivos("r0");
    ASSERT_EQ(
        solos.count("reg1.txt.inc") + solos.count("int.txt") + solos.count("s4") + solos.count("corte.txt.5"),
        4u);
    EXPECT_NE(solos.at("int.txt"), "");
    EXPECT_NE(solos.at("reg1.txt.inc").find("|TK|"), std::string::npos);
    for (int r = 1; r <= kRondas; ++r)
        EXPECT_TRUE(archivos("r" + std::to_string(r)) == solos) << "round " << r;
}

}  // namespace

// One validation run at a time per register, against the built appQuarnC: a run that finds another run
// in progress on its register, under any of its names, stops at once with a message on standard output
// and in the log and status -1, writing nothing; the run in progress ends exactly as it would alone; a
// run killed with SIGKILL holds nothing.
//
// The run in progress is held deterministically: its standard error is a pipe that the test fills
// before the run starts, so the first worker's first line there ("base datos abierto", written once it
// has opened the database and before it creates anything) waits until the test reads the pipe. By then
// the run holds the register and has cut it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Proceso.h"
#include "TempDir.h"
#include "cli/DatosValidacion.h"
#include "cli/Programa.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSufijos[] = {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"};
// Longer than any run here takes, even under wine: a run that never ends is ended then.
constexpr unsigned kLimiteSegundos = 300;

// What a run left: its streams as written (CR LF on the Windows program's), status and joined results.
struct Corrida {
    Salida salida;
    std::vector<std::string> resultados;
};

// Names, sizes and modification times of the files of a folder: what a run that writes nothing leaves
// as it was.
std::map<std::string, std::pair<uintmax_t, long long>> fotografia(const std::string& carpeta) {
    std::map<std::string, std::pair<uintmax_t, long long>> r;
    for (const fs::directory_entry& e : fs::directory_iterator(carpeta)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        r[e.path().filename().string()] = {static_cast<uintmax_t>(st.st_size),
                                           st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return r;
}

// datos/ holds prop.properties and reg.enu, a numbered register of 6,000 generated rows (two pieces);
// the database is beside it. The held run works in x/y with the log logs/; every other run works in
// otra/x/y with the log otra/logs/, so that each run's log lines stand alone.
class CorridaUnica : public Cli {
  protected:
    void SetUp() override {
        Cli::SetUp();
        fs::create_directories(raiz.path() / "datos");
        fs::create_directories(raiz.path() / "otra" / "x" / "y");
        fs::create_directories(raiz.path() / "otra" / "logs");
        datos = raiz.file("datos") + "/";
        const std::string base = raiz.file("propuesta.db");
        const datos::Generado g = datos::generar(6, 6000);
        ASSERT_EQ(datos::crearBase(base, "BEGIN;" + g.sql + "COMMIT;"), "");
        raiz.write("datos/prop.properties", datos::propiedades(base));
        raiz.write("datos/reg", g.registro);
        ASSERT_EQ(ejecutar({"enum", datos + "reg"}).estado, 0);
        fs::remove(datos + "reg");
        // The same data in solo/, validated alone: what the held run must give.
        fs::copy(raiz.path() / "datos", raiz.path() / "solo");
        solo = validarAparte(raiz.file("solo") + "/", "reg.enu");
        ASSERT_EQ(solo.salida.estado, 0) << solo.salida.err;
        fs::remove(raiz.path() / "otra" / "logs" / nombreLog());
    }

    // Runs appQuarnC with `args` in otra/x/y under the time limit.
    Salida ejecutarAparte(const std::vector<std::string>& args) const {
        Lanzamiento l;
        l.argv = {programa};
        l.argv.insert(l.argv.end(), args.begin(), args.end());
        l.carpeta = raiz.path() / "otra" / "x" / "y";
        l.salida = raiz.file("otra/stdout");
        l.error = raiz.file("otra/stderr");
        l.segundos = kLimiteSegundos;
        return ejecutarProceso(l);
    }

    // "valida-parametrico <carpeta> <archivo> 2 <tipo>" run in otra/x/y, with the joined results.
    Corrida validarAparte(const std::string& carpeta, const std::string& archivo, int tipo = 1) const {
        Corrida c;
        c.salida = ejecutarAparte({"valida-parametrico", carpeta, archivo, "2", std::to_string(tipo)});
        c.resultados = resultados(carpeta + archivo);
        return c;
    }

    static std::vector<std::string> resultados(const std::string& registro) {
        std::vector<std::string> r;
        for (const char* sufijo : kSufijos) r.push_back(TempDir::readBytes(registro + sufijo));
        return r;
    }

    // "valida-parametrico datos/ reg.enu 2 1" started in x/y with its standard error on a full pipe;
    // returns once its first worker has started (by the log), that is while it holds the register.
    void retener() {
        int tubo[2];
        ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
        lectura_ = tubo[0];
        // Full to the last byte: any write then waits for the test to read.
        fcntl(tubo[1], F_SETFL, O_NONBLOCK);
        const std::string bloque(4096, 'x');
        while (write(tubo[1], bloque.data(), bloque.size()) > 0) relleno_ += bloque.size();
        while (write(tubo[1], "x", 1) > 0) ++relleno_;
        Lanzamiento l;
        l.argv = {programa, "valida-parametrico", datos, "reg.enu", "2", "1"};
        l.carpeta = trabajo();
        l.salida = raiz.file("stdout-retenida");
        // The child opens the pipe anew, as a blocking writer, before it runs the program.
        l.error = "/proc/self/fd/" + std::to_string(tubo[1]);
        l.segundos = kLimiteSegundos;
        pid_ = lanzarProceso(l);
        close(tubo[1]);
        ASSERT_GT(pid_, 0);
        const fs::path log = raiz.path() / "logs" / nombreLog();
        for (int i = 0; i < 600; ++i) {
            if (TempDir::readBytes(log.string()).find("Comienza la espera...") != std::string::npos) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        FAIL() << "the held run never started its workers";
    }

    // Lets the held run go on and returns what it left.
    Corrida soltar() {
        Corrida c;
        std::string err;
        char buffer[65536];
        // The filler first (blocking: the run is alive), then the run's own lines, without waiting for
        // an end of file that a process the run started might put off.
        while (err.size() < relleno_) {
            const ssize_t n = read(lectura_, buffer, std::min(sizeof buffer, relleno_ - err.size()));
            if (n <= 0) break;
            err.append(buffer, static_cast<size_t>(n));
        }
        EXPECT_EQ(err.size(), relleno_);
        c.salida.estado = esperarProceso(pid_);
        pid_ = -1;
        fcntl(lectura_, F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = read(lectura_, buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<size_t>(n));
        c.salida.err = err.substr(relleno_);
        c.salida.out = TempDir::readBytes(raiz.file("stdout-retenida"));
        c.resultados = resultados(datos + "reg.enu");
        return c;
    }

    void matar() {
        kill(pid_, SIGKILL);
        int estado = 0;
        waitpid(pid_, &estado, 0);
        pid_ = -1;
    }

    void TearDown() override {
        if (pid_ > 0) matar();
        if (lectura_ >= 0) close(lectura_);
    }

    // The line the refused run writes on standard output and in its log.
    static std::string mensaje(const std::string& ruta) {
        return "ERROR:El registro " + ruta + " ya se esta validando en otra corrida";
    }

    // Checks a run of `carpeta` + `archivo` refused: status -1, the message on standard output and in
    // its log, nothing else there, and datos/ as it was.
    void comprobarRechazo(const std::string& carpeta, const std::string& archivo) {
        const auto antes = fotografia(datos);
        borrarLogAparte();
        const Salida s = ejecutarAparte({"valida-parametrico", carpeta, archivo, "2", "2"});
        const std::string caso = carpeta + archivo;
        EXPECT_EQ(s.estado, 255) << caso << "\n" << s.err;
        EXPECT_EQ(s.out, mensaje(caso) + (kProgramaWindows ? "\r\n" : "\n")) << caso;
        EXPECT_EQ(s.err, "") << caso;
        std::vector<std::string> esperado = inicioLog(6, "valida-parametrico");
        esperado.push_back("valida-parametrico :inicia ");
        esperado.push_back(mensaje(caso));
        EXPECT_EQ(lineasLog(raiz.path() / "otra" / "logs" / nombreLog()), esperado) << caso;
        EXPECT_EQ(fotografia(datos), antes) << caso << ": the refused run wrote in the data folder";
    }

    void borrarLogAparte() const { fs::remove(raiz.path() / "otra" / "logs" / nombreLog()); }

    std::string datos;
    Corrida solo;

  private:
    pid_t pid_ = -1;
    int lectura_ = -1;
    size_t relleno_ = 0;
};

void compararConSolo(const Corrida& c, const Corrida& solo) {
    EXPECT_EQ(c.salida.estado, solo.salida.estado);
    EXPECT_EQ(c.salida.out, solo.salida.out);
    EXPECT_EQ(c.salida.err, solo.salida.err);
    for (size_t i = 0; i < std::size(kSufijos); ++i)
        EXPECT_EQ(c.resultados[i], solo.resultados[i]) << kSufijos[i] << " differs from the run alone";
}

// Runs of type 2 started while a run of type 1 validates the register are refused, under every name
// of the register; the run of type 1 then gives what it gives alone.
TEST_F(CorridaUnica, SegundaCorridaRechazada) {
    fs::create_hard_link(datos + "reg.enu", datos + "duro.enu");
    fs::create_symlink("reg.enu", datos + "simbolico.enu");
    retener();
    const std::string relativa = "../../../datos/";  // from otra/x/y
    const std::pair<std::string, std::string> nombres[] = {
        {datos, "reg.enu"},        {datos, "duro.enu"},   {datos, "simbolico.enu"},
        {datos + "./", "reg.enu"}, {relativa, "reg.enu"}, {raiz.file("otra") + "/../datos/", "duro.enu"},
    };
    for (const auto& [carpeta, archivo] : nombres) comprobarRechazo(carpeta, archivo);
    compararConSolo(soltar(), solo);
    // Once it has ended the register is free again.
    const Corrida despues = validarAparte(datos, "duro.enu");
    EXPECT_EQ(despues.salida.estado, 0) << despues.salida.err;
    EXPECT_EQ(despues.resultados, solo.resultados);
}

// A run killed with SIGKILL while it validates holds the register no longer: the next run goes on and
// gives what a run alone gives.
TEST_F(CorridaUnica, CorridaMatadaNoBloquea) {
    retener();
    comprobarRechazo(datos, "reg.enu");
    matar();
    const Corrida despues = validarAparte(datos, "reg.enu");
    compararConSolo(despues, solo);
}

}  // namespace

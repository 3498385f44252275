// One validation run at a time per register, against the built appQuarnC: a run that finds another run
// in progress on its register, under any of its names, stops at once with a message on standard output
// and in the log and status -1, writing nothing; the run in progress ends exactly as it would alone; a
// run killed with SIGKILL holds nothing.
//
// The run in progress is held deterministically: its one piece is a FIFO that the test writes. Once the
// run has taken the piece's first line from the FIFO it holds the register, has created its result
// files and waits for the rest, which the test writes when it lets the run go on. A FIFO read waits
// under wine as it does on Linux, so the Windows program is held the same way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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
// Longer than any run here takes, even under wine: a run that never ends is ended then. A refused run
// ends at once; one that is not refused may wait for the held run's piece, and is ended sooner.
constexpr unsigned kLimiteSegundos = 300;
constexpr unsigned kLimiteRechazo = 60;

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

// datos/ holds prop.properties and reg.enu, a numbered register of 6,000 generated rows, validated as
// one piece reg.enu1 (PIECES 1); the database is beside it. The held run works in x/y with the log logs/;
// every other run works in otra/x/y with the log otra/logs/, so that each run's log lines stand alone.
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
        pieza = TempDir::readBytes(datos + "reg.enu");
        // The same data in solo/, validated alone: what the held run must give.
        fs::copy(raiz.path() / "datos", raiz.path() / "solo");
        raiz.write("solo/reg.enu1", pieza);
        solo = validarAparte(raiz.file("solo") + "/", "reg.enu");
        ASSERT_EQ(solo.salida.estado, 0) << solo.salida.err;
        ASSERT_NE(solo.resultados[4], "") << "the run alone wrote no book record";
    }

    void TearDown() override {
        if (pid_ > 0) matar();
    }

    // Runs appQuarnC with `args` in otra/x/y under the time limit `segundos`.
    Salida ejecutarAparte(const std::vector<std::string>& args, unsigned segundos = kLimiteSegundos) const {
        Lanzamiento l;
        l.argv = {programa};
        l.argv.insert(l.argv.end(), args.begin(), args.end());
        l.carpeta = raiz.path() / "otra" / "x" / "y";
        l.salida = raiz.file("otra/stdout");
        l.error = raiz.file("otra/stderr");
        l.segundos = segundos;
        return ejecutarProceso(l);
    }

    // "valida-parametrico <carpeta> <archivo> 2 1 1" run in otra/x/y, with the joined results.
    Corrida validarAparte(const std::string& carpeta, const std::string& archivo) const {
        Corrida c;
        c.salida = ejecutarAparte({"valida-parametrico", carpeta, archivo, "2", "1", "1"});
        c.resultados = resultados(carpeta + archivo);
        return c;
    }

    static std::vector<std::string> resultados(const std::string& registro) {
        std::vector<std::string> r;
        for (const char* sufijo : kSufijos) r.push_back(TempDir::readBytes(registro + sufijo));
        return r;
    }

    // Starts "valida-parametrico datos/ <archivo> 2 1 1" in x/y, its piece a FIFO, and returns once the
    // run has read the piece's first line: it then holds the register and waits for the rest.
    void retener(const std::string& archivo = "reg.enu") { retenerEn(datos, archivo); }
    // The same with the folder named `carpeta` (datos/ or a name for it).
    void retenerEn(const std::string& carpeta, const std::string& archivo) {
        retenido_ = archivo;
        const std::string fifo = datos + archivo + "1";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Open for reading and writing, so that the run's open of the piece never waits for a writer.
        const int ambos = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(ambos, 0);
        Lanzamiento l;
        l.argv = {programa, "valida-parametrico", carpeta, archivo, "2", "1", "1"};
        l.carpeta = trabajo();
        l.salida = raiz.file("stdout-retenida");
        l.error = raiz.file("stderr-retenida");
        l.segundos = kLimiteSegundos;
        pid_ = lanzarProceso(l);
        const size_t primera = pieza.find('\n') + 1;
        enviada_ = static_cast<size_t>(write(ambos, pieza.data(), primera));
        bool leida = false;
        for (int i = 0; i < 6000 && !leida && enviada_ == primera; ++i) {
            int pendientes = -1;
            leida = ioctl(ambos, FIONREAD, &pendientes) == 0 && pendientes == 0;
            if (!leida) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // From now on the run is the only reader: should it end, a write fails instead of waiting.
        escritor_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        close(ambos);
        ASSERT_TRUE(leida) << "the held run never read its piece";
    }

    // Lets the held run go on: the rest of its piece, then the piece's end; returns what it left.
    Corrida soltar() {
        struct sigaction ignorar {
        }, anterior{};
        ignorar.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignorar, &anterior);
        while (enviada_ < pieza.size()) {
            const ssize_t n = write(escritor_, pieza.data() + enviada_, pieza.size() - enviada_);
            if (n <= 0) break;
            enviada_ += static_cast<size_t>(n);
        }
        sigaction(SIGPIPE, &anterior, nullptr);
        EXPECT_EQ(enviada_, pieza.size()) << "the held run stopped reading its piece";
        close(escritor_);
        escritor_ = -1;
        Corrida c;
        c.salida.estado = esperarProceso(pid_);
        pid_ = -1;
        c.salida.out = TempDir::readBytes(raiz.file("stdout-retenida"));
        c.salida.err = TempDir::readBytes(raiz.file("stderr-retenida"));
        c.resultados = resultados(datos + retenido_);
        return c;
    }

    // Ends the held run with SIGKILL; its piece becomes a regular file.
    void matar() {
        kill(pid_, SIGKILL);
        int estado = 0;
        EXPECT_EQ(waitpid(pid_, &estado, 0), pid_);
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
        pid_ = -1;
        if (escritor_ >= 0) close(escritor_);
        escritor_ = -1;
        fs::remove(datos + retenido_ + "1");
        raiz.write("datos/" + retenido_ + "1", pieza);
    }

    // The line the refused run writes on standard output and in its log.
    static std::string mensaje(const std::string& ruta) {
        return "ERROR:El registro " + ruta + " ya se esta validando en otra corrida";
    }

    // Checks that "valida-parametrico <carpeta> <archivo> 2 2" (cutting the register itself) is refused.
    void comprobarRechazo(const std::string& carpeta, const std::string& archivo) const {
        comprobarRechazo({"valida-parametrico", carpeta, archivo, "2", "2"}, carpeta + archivo,
                         "valida-parametrico :inicia ");
    }

    // Checks that the command `args`, whose register `registro` a run holds, is refused: status -1, the
    // message on standard output and in its log after its first line of its own, `inicio`, nothing else
    // there, and datos/ as it was.
    void comprobarRechazo(const std::vector<std::string>& args, const std::string& registro,
                          const std::string& inicio) const {
        const auto antes = fotografia(datos);
        fs::remove(raiz.path() / "otra" / "logs" / nombreLog());
        const Salida s = ejecutarAparte(args, kLimiteRechazo);
        const std::string caso = args[0] + " " + registro;
        EXPECT_EQ(s.estado, 255) << caso << "\n" << s.err;
        EXPECT_EQ(s.out, mensaje(registro) + (kProgramaWindows ? "\r\n" : "\n")) << caso;
        EXPECT_EQ(s.err, "") << caso;
        std::vector<std::string> esperado = inicioLog(static_cast<int>(args.size() + 1), args[0]);
        esperado.push_back(inicio);
        esperado.push_back(mensaje(registro));
        EXPECT_EQ(lineasLog(raiz.path() / "otra" / "logs" / nombreLog()), esperado) << caso;
        EXPECT_EQ(fotografia(datos), antes) << caso << ": the refused command wrote in the data folder";
    }

    // Leaves datos/ as SetUp made it: prop.properties and reg.enu, nothing else.
    void restaurarDatos() const {
        for (const fs::directory_entry& e : fs::directory_iterator(datos)) {
            if (e.path().filename() != "prop.properties") fs::remove(e.path());
        }
        raiz.write("datos/reg.enu", pieza);
    }

    std::string datos;
    std::string pieza;  // the one piece's bytes: the whole numbered register
    Corrida solo;

  private:
    std::string retenido_;  // the register's name in datos/ that the held run validates
    pid_t pid_ = -1;
    int escritor_ = -1;
    size_t enviada_ = 0;  // bytes of the piece written to the FIFO
};

void compararConSolo(const Corrida& c, const Corrida& solo) {
    EXPECT_EQ(c.salida.estado, solo.salida.estado);
    EXPECT_EQ(c.salida.out, solo.salida.out);
    EXPECT_EQ(c.salida.err, solo.salida.err);
    for (size_t i = 0; i < std::size(kSufijos); ++i)
        EXPECT_EQ(c.resultados[i], solo.resultados[i]) << kSufijos[i] << " differs from the run alone";
}

// Runs of type 2 started while a run of type 1 validates the register are refused, under every name
// of the register; the run of type 1 then gives what it gives alone, and the register is free again.
TEST_F(CorridaUnica, SegundaCorridaRechazada) {
    fs::create_hard_link(datos + "reg.enu", datos + "duro.enu");
    fs::create_symlink("reg.enu", datos + "simbolico.enu");
    ASSERT_NO_FATAL_FAILURE(retener());
    const std::string relativa = "../../../datos/";  // from otra/x/y
    const std::pair<std::string, std::string> nombres[] = {
        {datos, "reg.enu"},        {datos, "duro.enu"},   {datos, "simbolico.enu"},
        {datos + "./", "reg.enu"}, {relativa, "reg.enu"}, {raiz.file("otra") + "/../datos/", "duro.enu"},
    };
    for (const auto& [carpeta, archivo] : nombres) comprobarRechazo(carpeta, archivo);
    compararConSolo(soltar(), solo);
    fs::remove(datos + "reg.enu1");
    raiz.write("datos/reg.enu1", pieza);
    compararConSolo(validarAparte(datos + "./", "reg.enu"), solo);
}

// The register's name stays held while its file changes under it: a second run over the same name is
// refused after the register was replaced by a rename (as exporters and editors save a file), after a
// link to it was retargeted, and when the held run was given its pieces and there is no register at
// all. The held run then gives what it gives alone.
TEST_F(CorridaUnica, ElNombreSigueRetenidoTrasCambiarSuArchivo) {
    struct Caso {
        const char* caso;
        std::string archivo;  // the held run's register, in datos/
        std::function<void()> antes, cambio;
    };
    const std::vector<Caso> casos = {
        {"the register replaced by a rename", "reg.enu", [] {},
         [this] {
             raiz.write("datos/nuevo.enu", pieza);
             fs::rename(datos + "nuevo.enu", datos + "reg.enu");
         }},
        {"a link to the register retargeted", "enlace.enu",
         [this] { fs::create_symlink("reg.enu", datos + "enlace.enu"); },
         [this] {
             raiz.write("datos/otro.enu", pieza);
             fs::remove(datos + "enlace.enu");
             fs::create_symlink("otro.enu", datos + "enlace.enu");
         }},
        {"pieces given and no register", "reg.enu", [this] { fs::remove(datos + "reg.enu"); }, [] {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        c.antes();
        ASSERT_NO_FATAL_FAILURE(retener(c.archivo));
        c.cambio();
        comprobarRechazo(datos, c.archivo);
        compararConSolo(soltar(), solo);
        restaurarDatos();
    }
}

// While a run holds its register, "split" of the register (a run's pieces) and "enum" that writes it
// are refused as a second run is, writing nothing; the run then gives what it gives alone.
TEST_F(CorridaUnica, SplitYEnumRechazadosMientrasUnaCorridaRetiene) {
    raiz.write("datos/reg", "1|a\n");
    ASSERT_NO_FATAL_FAILURE(retener());
    comprobarRechazo({"split", datos + "reg.enu", "3"}, datos + "reg.enu", "split inicia ");
    comprobarRechazo({"enum", datos + "reg"}, datos + "reg.enu", "inicia enumeracion ");
    compararConSolo(soltar(), solo);
}

// Another program's lock on the register (a shared flock, as a backup or an indexer takes) is not a
// run: the run goes on and gives what it gives alone.
TEST_F(CorridaUnica, FlockDeOtroProgramaNoRetiene) {
    raiz.write("datos/reg.enu1", pieza);
    const int fd = open((datos + "reg.enu").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_SH | LOCK_NB), 0);
    compararConSolo(validarAparte(datos, "reg.enu"), solo);
    close(fd);
}

// A link to the data folder retargeted while a run goes on ("actual" -> datos/, then -> dic/, a copy of
// it): the run works in what it resolved at its start. It gives what it gives alone, in datos/, and
// writes nothing in dic/.
TEST_F(CorridaUnica, EnlaceDeCarpetaCambiadoDuranteLaCorrida) {
    QUARN_SOLO_LINUX("a folder link that the program follows");
    fs::copy(raiz.path() / "datos", raiz.path() / "dic");
    const auto dic = fotografia(raiz.file("dic"));
    fs::create_directory_symlink("datos", raiz.path() / "actual");
    ASSERT_NO_FATAL_FAILURE(retenerEn(raiz.file("actual") + "/", "reg.enu"));
    fs::remove(raiz.path() / "actual");
    fs::create_directory_symlink("dic", raiz.path() / "actual");
    compararConSolo(soltar(), solo);
    EXPECT_EQ(fotografia(raiz.file("dic")), dic) << "the run wrote in the folder the link now leads to";
}

// A run killed with SIGKILL while it validates holds the register no longer: the next run goes on and
// gives what a run alone gives.
TEST_F(CorridaUnica, CorridaMatadaNoBloquea) {
    ASSERT_NO_FATAL_FAILURE(retener());
    comprobarRechazo(datos, "reg.enu");
    matar();
    compararConSolo(validarAparte(datos, "reg.enu"), solo);
}

}  // namespace

/*
 * A fixture for running the command-line program. Each test gets a working folder two levels under
 * the temporary root, with a logs folder at the root. ejecutar runs the program in that folder
 * with captured streams and turns Windows text-mode line ends back into LF. escribir, leer and
 * existe take names relative to the working folder. nombreLog and lineasLog find the monthly log
 * and return its lines without their time stamps, checking each line's layout.
 */
#include "Programa.h"

#include <algorithm>
#include <ctime>
#include <fstream>

#include "platform/Regex.h"

namespace fs = std::filesystem;

// Only runs that reach their end log this line, so tests of failing runs leave it out.
const char* const kCierreLog = "=============Finaliza programa appQuarnC===============";

std::vector<std::string> inicioLog(int argc, const std::string& nombre) {
    // argc counts the program's own name, so "wc reg.txt" gives inicioLog(3, "wc").
    return {"=============Inicia el programa appQuarnC NEW===============",
            "  Cantidad de Parametros " + std::to_string(argc), "La funcionalida a ejecutar: " + nombre};
}

void Cli::SetUp() {
    trabajo_ = raiz.path() / "x" / "y";
    fs::create_directories(trabajo_);
    fs::create_directory(raiz.path() / "logs");
}

std::string rutaNativa(std::string ruta) {
    // Only for the Windows program; the Linux program gets the path unchanged.
    if (kProgramaWindows) std::replace(ruta.begin(), ruta.end(), '/', '\\');
    return ruta;
}

namespace {

// The Windows program writes its standard streams in text mode: every line end must be CR LF; the
// text is returned with LF line ends, so that both programs meet the same expectations.
std::string sinTextoWindows(const std::string& bytes, bool windows) {
    if (!windows) return bytes;
    std::string texto;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF on a standard stream: " << bytes;
            // The CR before each LF is dropped, so "a\r\nb\r\n" becomes "a\nb\n"; a CR not
            // followed by LF is kept.
            if (!texto.empty() && texto.back() == '\r') texto.pop_back();
        }
        texto += bytes[i];
    }
    return texto;
}

}  // namespace

Salida Cli::ejecutar(const std::vector<std::string>& args) const {
    Lanzamiento l;
    // The program path comes first so that it is argv[0], then the test's arguments in order.
    l.argv = {programa};
    l.argv.insert(l.argv.end(), args.begin(), args.end());
    l.carpeta = trabajo_;
    l.salida = (raiz.path() / "stdout").string();
    l.error = (raiz.path() / "stderr").string();
    Salida s = ejecutarProceso(l);
    s.out = sinTextoWindows(s.out, programaWindows);
    s.err = sinTextoWindows(s.err, programaWindows);
    return s;
}

std::string Cli::escribir(const std::string& nombre, const std::string& bytes) const {
    // Binary mode writes the bytes exactly, with no line-end translation, and replaces any earlier
    // content.
    std::ofstream salida(trabajo_ / nombre, std::ios::binary);
    salida << bytes;
    return nombre;
}

std::string Cli::leer(const std::string& nombre) const {
    return TempDir::readBytes((trabajo_ / nombre).string());
}

bool Cli::existe(const std::string& nombre) const {
    return fs::exists(trabajo_ / nombre);
}

std::string Cli::nombreLog() {
    std::time_t ahora = std::time(nullptr);
    std::tm partes{};
    localtime_r(&ahora, &partes);
    char periodo[16];
    // Year and month only, so every run in the same month shares one log file.
    std::strftime(periodo, sizeof periodo, "%Y%m", &partes);
    return std::string("appQuarnC_") + periodo + ".log";
}

std::vector<std::string> Cli::lineasLog(const fs::path& ruta) {
    static const quarn::Regex kMarca("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    const std::string bytes = TempDir::readBytes(ruta.string());
    EXPECT_TRUE(fs::exists(ruta)) << ruta;
    std::vector<std::string> textos;
    size_t desde = 0;
    while (desde < bytes.size()) {
        size_t fin = bytes.find("\r\n", desde);
        EXPECT_NE(fin, std::string::npos) << "log line without CR LF: " << bytes.substr(desde);
        if (fin == std::string::npos) break;
        const std::string linea = bytes.substr(desde, fin - desde);
        // Each line must be a 19-byte stamp such as two digits, dash, two digits, dash, four
        // digits, a space, and a time, followed by "|". The text after byte 20 is what tests
        // compare, and trailing bytes without CR LF fail and are dropped.
        EXPECT_TRUE(linea.size() >= 20 && kMarca.matches(linea.substr(0, 19)) && linea[19] == '|') << linea;
        textos.push_back(linea.size() >= 20 ? linea.substr(20) : linea);
        desde = fin + 2;
    }
    return textos;
}

#include "console/Logger.h"

#include <cstdio>
#include <ctime>

#include "platform/Plataforma.h"

namespace quarn {

namespace {

// Local time of now formatted with `formato`; localtime_r keeps it safe while workers log.
std::string horaLocal(const char* formato) {
    std::time_t ahora = std::time(nullptr);
    std::tm partes{};
#ifdef _WIN32
    localtime_s(&partes, &ahora);
#else
    localtime_r(&ahora, &partes);
#endif
    char texto[64];
    size_t n = std::strftime(texto, sizeof texto, formato, &partes);
    return std::string(texto, n);
}

}  // namespace

Logger::Logger(const std::string& archivo) : nomArchLog(archivo), estado(true) {
    descriptor.abrir(archivo);
}

std::string sinSaltosDeLinea(std::string_view texto) {
    std::string visible;
    visible.reserve(texto.size());
    for (char c : texto) {
        if (c == '\r')
            visible.append("\\r");
        else if (c == '\n')
            visible.append("\\n");
        else
            visible.push_back(c);
    }
    return visible;
}

void Logger::debug(std::string_view texto) {
    escribirLinea(texto, /*lineaVacia=*/false);
}

void Logger::debugSeguidoDeLineaVacia(std::string_view texto) {
    escribirLinea(texto, /*lineaVacia=*/true);
}

void Logger::escribirLinea(std::string_view texto, bool lineaVacia) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!estado) return;
    if (!descriptor.abierto() || !descriptor.ok()) {
        std::fprintf(stderr, "Error al abrir %s\n", nomArchLog.c_str());
        quarn::terminarProceso(1);
    }
    // The whole line in one write, its line ends already in text-mode form (the text holds no LF of
    // its own): runs sharing the log cannot put a line of theirs inside it. A failed write shows at
    // the next line.
    std::string linea = horaLocal("%m-%d-%Y %X");
    linea.append(1, '|').append(sinSaltosDeLinea(texto)).append(lineaVacia ? "\r\n\r\n" : "\r\n");
    descriptor.anexar(linea);
}

std::string getPeriodoCalendar() {
    return horaLocal("%Y%m");
}

std::string getLogFilePath() {
    const std::string periodo = getPeriodoCalendar();
    const std::string sep(1, quarn::kSeparadorRuta);
    const std::string logDir = ".." + sep + ".." + sep + "logs";
    quarn::crearDirectorio(logDir);
    const std::string rutaLog = logDir + sep + "appQuarnC_" + periodo + ".log";
    quarn::ArchivoAnexo prueba;
    if (prueba.abrir(rutaLog) && prueba.cerrar()) return rutaLog;
    std::fputs("Warning: No se pudo acceder al directorio de logs. Usando directorio actual.\n", stderr);
    return "." + sep + "appQuarnC_" + periodo + ".log";
}

}  // namespace quarn

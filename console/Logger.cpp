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

// Every log line is flushed at once, so a small buffer is enough and keeps start-up cheap.
constexpr size_t kBufferLog = 4096;

}  // namespace

Logger::Logger(const std::string& archivo) : nomArchLog(archivo), estado(true), descriptor(kBufferLog) {
    descriptor.open(archivo, /*append=*/true);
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
    if (!descriptor.isOpen() || !descriptor.ok()) {
        std::fprintf(stderr, "Error al abrir %s\n", nomArchLog.c_str());
        quarn::terminarProceso(1);
    }
    std::string linea = horaLocal("%m-%d-%Y %X");
    linea.append(1, '|').append(sinSaltosDeLinea(texto)).append(lineaVacia ? "\n\n" : "\n");
    descriptor.write(linea);
    descriptor.flush();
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
    quarn::TextWriter prueba(kBufferLog);
    if (prueba.open(rutaLog, /*append=*/true) && prueba.close()) return rutaLog;
    std::fputs("Warning: No se pudo acceder al directorio de logs. Usando directorio actual.\n", stderr);
    return "." + sep + "appQuarnC_" + periodo + ".log";
}

}  // namespace quarn

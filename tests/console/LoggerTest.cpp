#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "console/Logger.h"
#include "platform/Regex.h"

namespace quarn {

namespace {

const quarn::Regex kLinea("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\\|.*");

std::vector<std::string> lineas(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t desde = 0, fin; (fin = bytes.find("\r\n", desde)) != std::string::npos; desde = fin + 2) {
        out.push_back(bytes.substr(desde, fin - desde));
    }
    return out;
}

TEST(Logger, LineasCompletasDesdeVariosHilos) {
    TempDir dir;
    const std::string ruta = dir.file("app.log");
    constexpr int kHilos = 8, kPorHilo = 400;
    {
        Logger log(ruta);
        std::vector<std::thread> hilos;
        for (int h = 0; h < kHilos; ++h) {
            hilos.emplace_back([&log, h] {
                for (int i = 0; i < kPorHilo; ++i)
                    log.debug("hilo " + std::to_string(h) + " linea " + std::to_string(i));
            });
        }
        for (auto& t : hilos) t.join();
    }
    const std::vector<std::string> todas = lineas(dir.read("app.log"));
    ASSERT_EQ(todas.size(), size_t{kHilos * kPorHilo});
    std::set<std::string> textos;
    for (const std::string& l : todas) {
        EXPECT_TRUE(kLinea.matches(l)) << l;
        textos.insert(l.substr(20));
    }
    EXPECT_EQ(textos.size(), size_t{kHilos * kPorHilo});
}

TEST(Logger, AnexaYConservaElTexto) {
    TempDir dir;
    dir.write("app.log", "previa\r\n");
    {
        Logger log(dir.file("app.log"));
        log.debug("texto con salto\n");
        log.debug("");
        log.debug(std::string(100000, 'x'));  // longer than the log's buffer
    }
    const std::vector<std::string> todas = lineas(dir.read("app.log"));
    ASSERT_EQ(todas.size(), 5u);
    EXPECT_EQ(todas[0], "previa");
    EXPECT_EQ(todas[1].substr(19), "|texto con salto");
    EXPECT_EQ(todas[2], "");
    EXPECT_EQ(todas[3].substr(19), "|");
    EXPECT_EQ(todas[4].substr(19), "|" + std::string(100000, 'x'));
}

TEST(Logger, PeriodoDeSeisDigitos) {
    const std::string periodo = getPeriodoCalendar();
    EXPECT_TRUE(quarn::Regex("20[0-9]{2}(0[1-9]|1[0-2])").matches(periodo)) << periodo;
}

}  // namespace

}  // namespace quarn

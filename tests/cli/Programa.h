// Runs the built appQuarnC in a fresh folder two levels below a folder that holds logs/, and reads
// back what it printed, the status it ended with, the files it wrote and its log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Proceso.h"
#include "TempDir.h"

// True when the tests drive the cross-built appQuarnC.exe under wine (QUARN_APPQUARNC_WINDOWS):
// its standard streams are in text mode, its log path has the native separator.
#ifdef QUARN_APPQUARNC_WINDOWS
constexpr bool kProgramaWindows = true;
#else
constexpr bool kProgramaWindows = false;
#endif

// Skips the test when the program is the Windows one: the case needs a Linux-only facility on the
// program's side (named by `razon`).
#define QUARN_SOLO_LINUX(razon) \
    if (kProgramaWindows) GTEST_SKIP() << "Linux only: " << (razon)

// `ruta` with the program's separator: each "/" turned into a backslash for the Windows program.
std::string rutaNativa(std::string ruta);

// Fixture: `raiz` holds logs/ and the working folder x/y, where the program runs.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override;

    // Runs appQuarnC with `args` (after the program name) in the working folder, under the limits every
    // child gets (Proceso.h): a run that writes or runs without end fails its test alone.
    Salida ejecutar(const std::vector<std::string>& args) const;

    // Writes `bytes` exactly to `nombre` in the working folder and returns `nombre`.
    std::string escribir(const std::string& nombre, const std::string& bytes) const;
    // The exact bytes of `nombre` in the working folder.
    std::string leer(const std::string& nombre) const;
    bool existe(const std::string& nombre) const;
    std::filesystem::path trabajo() const { return trabajo_; }

    // The log's file name for the current month.
    static std::string nombreLog();
    // The texts of the log lines in `ruta` (after the time stamp and "|"); checks that every line has
    // the time stamp's shape and ends with CR LF.
    static std::vector<std::string> lineasLog(const std::filesystem::path& ruta);
    // The log lines of the usual log, ../../logs/appQuarnC_YYYYMM.log.
    std::vector<std::string> log() const { return lineasLog(raiz.path() / "logs" / nombreLog()); }
    // Removes the log so that the next run's lines stand alone.
    void borrarLog() const { std::filesystem::remove(raiz.path() / "logs" / nombreLog()); }

    TempDir raiz;
    // The program `ejecutar` runs, and whether it is the Windows one (text-mode standard streams).
    std::string programa = QUARN_APPQUARNC;
    bool programaWindows = kProgramaWindows;

  private:
    std::filesystem::path trabajo_;
};

// The log lines of a run with the functionality `nombre` and `argc` arguments up to its own lines.
std::vector<std::string> inicioLog(int argc, const std::string& nombre);
extern const char* const kCierreLog;

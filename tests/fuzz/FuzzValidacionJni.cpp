// Fuzzes the JNI library's validation run on a file: the input is the register file. Every record (a
// line in text mode, the last one even without a line feed) must show up, in order, either as its row
// check's findings in ".inc" or unchanged in ".cor" (with at most one 101 line in ".inc"); nothing else
// is written, no line is cut or merged, and the count printed is the number of records.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzApoyo.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"
#include "jni/ValidaFilaJni.h"
#include "jni/ValidaFuncional.h"
#include "jni/ValidacionArchivo.h"
#include "platform/TextFile.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr const char* kNombre = "EMPRESA SA";
constexpr const char* kPeriodo = "202303";
constexpr const char* kMoneda = "PEN";
constexpr const char* kTasa = "0.18";

// The text that `ruta` holds written in text mode: every CR LF read back as LF.
std::string sinCr(const std::string& bytes) {
    std::string r;
    for (size_t i = 0; i < bytes.size(); ++i) {
        fuzz::exigir(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r'),
                     "every written line ends with CR LF");
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        r.push_back(bytes[i]);
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The run prints its record count on standard output: the fuzzer's own output stays readable.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string carpeta = fuzz::carpeta();
    fuzz::escribir(carpeta + "reg.txt", data, size);
    quarn::jni::validaArchivoParametrico(carpeta, "reg.txt", kRuc, kNombre, kPeriodo, kMoneda, kTasa);
    const std::string inc = sinCr(fuzz::leer(carpeta + "reg.txt.inc"));
    const std::string cor = sinCr(fuzz::leer(carpeta + "reg.txt.cor"));

    std::string incPrevisto, corPrevisto;
    quarn::TextReader registro;
    fuzz::exigir(registro.open(carpeta + "reg.txt"), "the register opens");
    std::string linea;
    int numFila = 0;
    while (registro.readLine(linea)) {
        ++numFila;
        const std::string h =
            quarn::jni::validaFila(quarn::jni::split(linea, '|'), numFila, kRuc, kNombre, kPeriodo, kMoneda);
        if (!h.empty()) {
            incPrevisto += h;
            continue;
        }
        corPrevisto += linea + "\n";
        // A clean record has at least 33 fields; it may add one IGV-amount line.
        const std::vector<std::string> c = quarn::jni::split(linea, '|');
        const std::string monto = quarn::jni::validaFuncional_cod101(c[6], c[14], c[16], c[15], c[20], kTasa);
        if (!monto.empty())
            incPrevisto +=
                quarn::jni::txtInc(kRuc, kPeriodo, c[6], c[7], c[8], 101, numFila, "17", "5", monto, "2") +
                "\n";
    }
    fuzz::exigir(inc == incPrevisto, "the findings file holds every record's findings, in order");
    fuzz::exigir(cor == corPrevisto, "the clean-records file holds every clean record unchanged, in order");
    return 0;
}

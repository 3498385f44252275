// Registers in the library's form (33 fields, dates YYYY-MM-DD, no leading row number) generated for
// the tests that drive the library from outside: clean invoices of one declarant and invoices that
// each rule family reports.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "jni/UtilitariosJni.h"

namespace registros_jni {

// A clean invoice of the declarant 20100066603 for 202303 in the accounting currency PEN; field 9 is
// set per record.
inline constexpr const char* kFactura =
    "20100066603|EMPRESA SA|202303||2023-03-15||01|F001|0||6|20100066603|CLIENTE SAC||100.00||18.00|||||||||"
    "118.00|PEN||||||";

inline std::string unir(const std::vector<std::string>& campos) {
    std::string r;
    for (std::size_t i = 0; i < campos.size(); ++i) r += (i ? "|" : "") + campos[i];
    return r;
}

// `filas` records drawn from `semilla`: clean invoices and invoices with a finding, an IGV the check
// reports, few fields or free ones, empty lines, "%" in texts, a line of 5,000 bytes.
inline std::vector<std::string> registros(unsigned semilla, int filas) {
    std::mt19937 azar(semilla);
    std::vector<std::string> r;
    for (int i = 1; i <= filas; ++i) {
        std::vector<std::string> f = quarn::jni::split(kFactura, '|');
        f[8] = std::to_string(i);
        switch (azar() % 13) {
            case 0:
                f[26] = "USD";  // a foreign currency without its rate
                break;
            case 1:
                f[16] = "17.00";  // less IGV than the rate gives
                break;
            case 2:
                f[16] = "19.00";  // more IGV than the rate gives
                break;
            case 3:
                f.resize(1 + azar() % 40);
                break;
            case 4:
                f.insert(f.end(), {"libre", "a/b", ""});
                break;
            case 5:
                f[0] = "10000000006";  // another declarant
                break;
            case 6:
                f = {""};
                break;
            case 7:
                f[4] = "2023-4-010";
                break;
            case 8:
                f[1] = "EMPRESA 100% SA";
                f[12] = "CLIENTE %s %d";
                break;
            case 9:
                f[26] = "USD";
                f[27] = "3.712";
                break;
            case 10:
                f[10] = ",";
                break;
            case 11:
                f[12] = std::string(5000, 'N');
                break;
            default:
                break;
        }
        r.push_back(unir(f));
    }
    return r;
}

// `lineas` with the series (field 8) of every record of 33 fields or more taken from `series` in turn.
inline std::vector<std::string> conSeries(std::vector<std::string> lineas,
                                          const std::vector<std::string>& series) {
    std::size_t n = 0;
    for (std::string& l : lineas) {
        std::vector<std::string> campos = quarn::jni::split(l, '|');
        if (campos.size() < 33) continue;
        campos[7] = series[n++ % series.size()];
        l = unir(campos);
    }
    return lineas;
}

// Series that differ from one register `i` to another, short and long ones (the rules remember the
// last series they checked).
inline std::vector<std::string> seriesDe(int i) {
    const std::string d = std::to_string(i);
    return {"F00" + d, "E00" + d, "F" + std::string(20u + 7u * static_cast<unsigned>(i), '0') + d, "B" + d};
}

}  // namespace registros_jni

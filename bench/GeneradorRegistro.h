// A seeded generator of realistic register lines: 33 to 50 "|"-separated fields, dates dd/mm/yyyy
// (or the JNI library's form) inside the period, amounts with two decimals, series and numbers by document
// type. The same seed and options always give the same lines, so other generators (a matching database) can
// replay them.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace quarn {

// Not thread-safe; one generator per thread.
class GeneradorRegistro {
  public:
    // `ruc`: the declarant's 11-digit taxpayer number; `periodo`: year and month as YYYYMM.
    GeneradorRegistro(uint64_t semilla, std::string ruc, int periodo);

    // From now on every series is four digits, the form a proposal file (origin 1) carries.
    void usarSeriesNumericas() { seriesNumericas_ = true; }
    // From now on the lines take the JNI library's form: dates written yyyy-mm-dd and free fields of
    // letters only, which its rules accept.
    void usarFormaJni() { formaJni_ = true; }

    // Writes the next register line (without line end) into `linea`, replacing its contents.
    void siguiente(std::string& linea);

    // The document type, series and number of the last line generated (fields 7, 8 and 9).
    const std::string& tipo() const { return tipo_; }
    const std::string& serie() const { return serie_; }
    const std::string& numero() const { return numero_; }

  private:
    uint64_t entre(uint64_t desde, uint64_t hasta);  // uniform in [desde, hasta]
    int fecha(std::string& out, int desde);  // a day from `desde` to 28 of the period; returns the day
    void importe(std::string& out, long long centimos);
    void digitos(std::string& out, int cuantos);
    void rucCliente(std::string& out);  // "20", eight digits, the modulus-11 check digit

    std::mt19937_64 azar_;
    std::string ruc_;
    int anio_;
    int mes_;
    long long correlativo_[5][3] = {};  // last number by document type and series
    std::string tipo_, serie_, numero_;
    bool seriesNumericas_ = false;
    bool formaJni_ = false;
};

}  // namespace quarn

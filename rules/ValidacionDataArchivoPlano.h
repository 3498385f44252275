// The console program's rule library: one check per register field, the IGV-rate check, the
// comparisons with the proposal and the record key. Rules hold no state; the process-wide tables and
// patterns they consult are read-only once asignarParametros has run, so threads share them freely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Utilitario.h"

class ValidacionDataArchivoPlano {
  public:
    ValidacionDataArchivoPlano() = default;

    // --- Record key and taxpayer-number check digit ---

    // True for eight digits, or eleven digits whose last is the modulus-11 check digit of the first ten.
    bool esDocumentoValido(const char* numDocumento) const;
    // The 27-character key: taxpayer number (11), type (2), series (4), number (10), each left-padded
    // with "0" and cut to its width keeping its last characters.
    std::string generarCodCar(std::string_view numRuc, std::string_view codCp, std::string_view numSerie,
                              std::string_view numCp) const;

    // --- Rule tables and lookups ---

    // --- Declarant, period and dates ---

    // --- Document type, series, number and final number ---

    // --- Customer identity ---

    // --- Amounts ---

    // --- Currency and exchange rate ---

    // --- Modified documents, project and free fields ---

    // --- IGV rate ---

    // The row's IGV-rate check on fields 15, 16, 17, 18 and 21 (texts; an empty one counts 0) and the
    // run's CIIU and ESTABTRIBU: the rate text ("0", "0.10", "0.18" or a stability rate with six
    // decimals), ";", then "-" when the rate is accepted, else the amount to record with finding 112.
    std::string validaFuncional_cod112(std::string_view biGravado, std::string_view dsctoBi,
                                       std::string_view mtoIgv, std::string_view mtoDescIgv,
                                       std::string_view isc, std::string_view CIIU,
                                       std::string_view ESTABTRIBU) const;
    // "rate;code;amount" for the row's amounts: the code is "112" or "-"; the amount is "0" or a number
    // written as "%f" writes it (meaningful only with the code "112").
    std::string validaIncIGV(double campo17, double campo18, double campo15, double campo16, double campo21,
                             std::string_view CIIU, std::string_view ESTABTRIBU) const;
    // The rate the amounts imply: IGV over base plus ISC for a sale, discount on the IGV over discount
    // on the base plus ISC for a discount (a zero divisor counts 1), and 0 when both pairs hold amounts.
    double obtieneTasa(double campo17, double campo18, double campo15, double campo16, double campo21) const;
    // "rate;code;amount" for a rate `tasaIGV` other than 0, by the activity code and the stability flag;
    // with the code "112" the amount is the expected IGV minus the declared one.
    std::string validadestabilidadyCIUU(double tasaIGV, double campo17, double campo18, double campo15,
                                        double campo16, double campo21, std::string_view CIIU,
                                        std::string_view ESTABTRIBU) const;
    // "rate;code" of the band holding `tasaIGV` for the reduced-rate activities "5510" and "5610"
    // (caso1) and for any other (caso2); "0;-" outside every band.
    std::string caso1(double tasaIGV) const;
    std::string caso2(double tasaIGV) const;

    // --- Comparisons with the proposal ---

    // Proposal's taxable base minus the file's (field 15; empty counts 0) written as "%f" does when the
    // proposal's is greater; else the empty text.
    std::string validaFuncional_cod114(std::string_view baseImpGravaArchivo,
                                       double baseImpGravaRegistrada) const;
    // Proposal's sum minus the file's base + exempt + non-taxed amounts (fields 15, 19, 20) written as
    // "%f" does when the difference exceeds 5.0; else the empty text.
    std::string validaFuncional_cod109(std::string_view biGravadaArchivo,
                                       std::string_view mtoExoneradoArchivo,
                                       std::string_view mtoInafectoArchivo, double sumPropuesta) const;
    // Proposal's total minus the file's (field 26) written as "%f" does when the difference exceeds 5.0;
    // else the empty text.
    std::string validaFuncional_cod110(std::string_view mtoTotalArchivo, double mtoTotalBD) const;

    Utilitario utilitario;

  private:
    // --- private helpers of the rule tables ---
};

// Result record layouts: the proposal, book, adjustment and comparison records of a row without
// structural findings, and the lines of the documents that a proposal or book row modifies.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/CampoFila.h"
#include "console/LineaCampos.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

namespace {

// Room for a register line of usual length plus the constants of the longest layout.
constexpr size_t kReservaRegistro = 512;
constexpr size_t kReservaModificado = 128;

// `numero` without its leading "0"s; unchanged when nothing would be left (so "000" stays "000").
std::string_view sinCerosIzquierda(std::string_view numero) {
    size_t primero = numero.find_first_not_of('0');
    return primero == std::string_view::npos ? numero : numero.substr(primero);
}

// Row field 28, or "1.000" when it is exactly empty (a field of blanks is written as it is).
std::string_view tipoCambio(const std::vector<std::string_view>& fila) {
    std::string_view tc = campoFila(fila, 28);
    return tc.empty() ? std::string_view("1.000") : tc;
}

// True when row fields `desde` to `hasta` (all present) lie one after the other in one text, each pair
// separated by a single "|": as the worker's split leaves them, so that they can be copied as one run.
bool contiguos(const std::vector<std::string_view>& fila, size_t desde, size_t hasta) {
    for (size_t k = desde; k < hasta; ++k) {
        const std::string_view a = fila[k - 1], b = fila[k];
        // Compared as addresses: the views may belong to unrelated texts, or have no data at all.
        const auto finA = reinterpret_cast<uintptr_t>(a.data()) + a.size();
        if (a.data() == nullptr || finA + 1 != reinterpret_cast<uintptr_t>(b.data()) || b.data()[-1] != '|')
            return false;
    }
    return true;
}

// Row fields `desde` to `hasta`, in order.
void camposFila(LineaCampos& linea, const std::vector<std::string_view>& fila, size_t desde, size_t hasta) {
    // The fields the row holds go as one run of its text when they lie together in it.
    const size_t presentes = std::min(hasta, fila.size());
    if (desde < presentes && contiguos(fila, desde, presentes)) {
        const char* inicio = fila[desde - 1].data();
        const std::string_view ultimo = fila[presentes - 1];
        linea.campo(std::string_view(inicio, static_cast<size_t>(ultimo.data() + ultimo.size() - inicio)));
        desde = presentes + 1;
    }
    for (size_t k = desde; k <= hasta; ++k) linea.campo(campoFila(fila, k));
}

// The run of fields that the proposal, book and adjustment records share after the document number:
// ticket, row number, "0", "2", "1", issue date and due date.
void bloqueTicket(LineaCampos& linea, std::string_view ticket, const std::vector<std::string_view>& fila,
                  int nfila) {
    // Runs of constant fields are appended as one text, their "|" included.
    linea.campo(ticket).entero(nfila).campo("0|2|1");
    linea.campo(campoFila(fila, 5)).campo(campoFila(fila, 6));
}

// The tail that the proposal and book records share, from the exchange rate to the IGV rate.
void colaPropuestaLibro(LineaCampos& linea, const std::vector<std::string_view>& fila, int totErr,
                        std::string_view porTasaIgv) {
    linea.campo(tipoCambio(fila)).campo(campoFila(fila, 33));
    // Runs of constant fields are appended as one text, their "|" included: "1", "", "0", "0", "" and,
    // after the error count, "", "0", "0", "", "1"; before the rate, four empty fields.
    linea.campo("1||0|0|").entero(totErr).campo("|0|0||1");
    camposFila(linea, fila, 34, 50);
    linea.campo("|||").campo(porTasaIgv);
}

}  // namespace

std::string ProgramQuarnMain::txtProp(const std::vector<std::string_view>& fila, int nfila, int totErr,
                                      std::string_view porTasaIgv) const {
    std::string texto;
    texto.reserve(kReservaRegistro);
    txtProp(texto, fila, nfila, totErr, porTasaIgv);
    return texto;
}

void ProgramQuarnMain::txtProp(std::string& destino, const std::vector<std::string_view>& fila, int nfila,
                               int totErr, std::string_view porTasaIgv) const {
    LineaCampos linea(destino);
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA);
    // The proposal is keyed by the taxpayer the row itself names.
    linea.campo(validacionDataArchivoPlano.generarCodCar(campoFila(fila, 1), campoFila(fila, 7),
                                                         campoFila(fila, 8), campoFila(fila, 9)));
    linea.campo(campoFila(fila, 7)).campo(campoFila(fila, 8)).campo(sinCerosIzquierda(campoFila(fila, 9)));
    bloqueTicket(linea, NUM_TICKET, fila, nfila);
    camposFila(linea, fila, 10, 27);
    colaPropuestaLibro(linea, fila, totErr, porTasaIgv);
}

std::string ProgramQuarnMain::txtPropMod(std::string_view codCar, std::string_view fecEmisionMod,
                                         std::string_view codTipoCdpMod, std::string_view numSerieCdpMod,
                                         std::string_view numCdpMod) const {
    LineaCampos linea(kReservaModificado);
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA).campo(codCar).vacios(1);
    linea.campo(fecEmisionMod).campo(codTipoCdpMod).campo(numSerieCdpMod).campo(numCdpMod);
    linea.vacios(4);
    return std::move(linea).texto();
}

std::string ProgramQuarnMain::txtLibro(const std::vector<std::string_view>& fila, int nfila, int totErr,
                                       std::string_view porTasaIgv) const {
    std::string texto;
    texto.reserve(kReservaRegistro);
    txtLibro(texto, fila, nfila, totErr, porTasaIgv);
    return texto;
}

void ProgramQuarnMain::txtLibro(std::string& destino, const std::vector<std::string_view>& fila, int nfila,
                                int totErr, std::string_view porTasaIgv) const {
    LineaCampos linea(destino);
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA).campo("3|140000|");
    linea.campo(campoFila(fila, 4));
    linea.campo(campoFila(fila, 7)).campo(campoFila(fila, 8)).campo(sinCerosIzquierda(campoFila(fila, 9)));
    bloqueTicket(linea, NUM_TICKET, fila, nfila);
    // The book layout puts the customer's name before the identity-document number.
    linea.campo(campoFila(fila, 10))
        .campo(campoFila(fila, 11))
        .campo(campoFila(fila, 13))
        .campo(campoFila(fila, 12));
    camposFila(linea, fila, 14, 27);
    colaPropuestaLibro(linea, fila, totErr, porTasaIgv);
}

std::string ProgramQuarnMain::txtLibroMod(std::string_view codCar, std::string_view fecEmisionMod,
                                          std::string_view codTipoCdpMod, std::string_view numSerieCdpMod,
                                          std::string_view numCdpMod) const {
    LineaCampos linea(kReservaModificado);
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA).campo("3").campo("140000").vacios(1);
    linea.campo(codCar).vacios(1);
    linea.campo(fecEmisionMod).campo(codTipoCdpMod).campo(numSerieCdpMod).campo(sinCerosIzquierda(numCdpMod));
    linea.vacios(4);
    return std::move(linea).texto();
}

std::string ProgramQuarnMain::txtComp(const std::vector<std::string_view>& fila, int /*nfila*/) const {
    LineaCampos linea(kReservaRegistro);
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA);
    linea.campo(validacionDataArchivoPlano.generarCodCar(NUM_RUC, campoFila(fila, 7), campoFila(fila, 8),
                                                         campoFila(fila, 9)));
    linea.campo(NUM_TICKET).campo(CORRELATIVO).campo(NOM_EMPL);
    linea.campo(campoFila(fila, 7)).campo(campoFila(fila, 8)).campo(sinCerosIzquierda(campoFila(fila, 9)));
    linea.campo(campoFila(fila, 5)).campo(campoFila(fila, 6));
    // Field 28 goes out as the row holds it: the comparison keeps an empty exchange rate empty.
    camposFila(linea, fila, 10, 28);
    linea.campo(campoFila(fila, 33)).campo("1").vacios(1);
    linea.campo("0").campo("0").campo("0").campo("0").vacios(1);
    camposFila(linea, fila, 29, 32);
    camposFila(linea, fila, 34, 50);
    linea.vacios(4);
    return std::move(linea).texto();
}

std::string ProgramQuarnMain::txtAjus(const std::vector<std::string_view>& fila, int nfila, int totErr,
                                      std::string_view /*porTasaIgv*/) const {
    LineaCampos linea(kReservaRegistro);
    linea.campo("1").campo(NUM_RUC).campo(PER_PERI_TRIBUTA);
    linea.campo(validacionDataArchivoPlano.generarCodCar(NUM_RUC, campoFila(fila, 7), campoFila(fila, 8),
                                                         campoFila(fila, 9)));
    linea.campo("No").campo("1").vacios(1);
    linea.campo(campoFila(fila, 7)).campo(campoFila(fila, 8)).campo(sinCerosIzquierda(campoFila(fila, 9)));
    bloqueTicket(linea, NUM_TICKET, fila, nfila);
    camposFila(linea, fila, 10, 27);
    linea.campo(tipoCambio(fila)).vacios(2).campo(campoFila(fila, 33));
    linea.vacios(6).entero(totErr).vacios(4);
    camposFila(linea, fila, 34, 50);
    linea.vacios(4);
    return std::move(linea).texto();
}

}  // namespace quarn

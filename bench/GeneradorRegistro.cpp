/*
 * Builds synthetic register lines from one mt19937_64 stream. Each siguiente call draws a document
 * type by weight, a series, dates, amounts, a customer and free fields, and takes the next
 * correlative for that type and series. Each value passes through entre in a fixed order. So the
 * lines depend only on the seed and the two option flags, and adding or reordering a draw changes
 * every later line. tipo_, serie_ and numero_ keep the last line's voucher for callers such as the
 * proposal database writer.
 */
#include "GeneradorRegistro.h"

#include <cstdio>

namespace quarn {

namespace {

// The weights in kTipos sum to 100, so a draw in 1..100 always selects an entry; its index is also
// the first index of correlativo_. An empty prefijoSerie gives a four-digit series.
struct TipoDocumento {
    const char* codigo;
    const char* prefijoSerie;  // the series is this letter and three digits
    int peso;                  // share of the register, in percent
};

// Invoices, receipts, credit and debit notes and cash-register tickets, in realistic shares.
constexpr TipoDocumento kTipos[] = {
    {"01", "F", 48}, {"03", "B", 35}, {"07", "F", 8}, {"08", "F", 2}, {"12", "", 7},
};

constexpr const char* kClientes[] = {
    "COMERCIAL ANDINA DEL SUR S.A.C.", "DISTRIBUIDORA SANTA ROSA E.I.R.L.", "INVERSIONES LOS PINOS S.A.",
    "GARCIA PEREZ JUAN CARLOS",        "SERVICIOS GENERALES NORTE S.R.L.",  "QUISPE MAMANI ROSA ELENA",
};

constexpr const char* kLibres[] = {"OBS", "LOTE-0042", "ALMACEN CENTRAL", "REF 2231", "", "VENTA WEB"};
// The same free fields as the JNI library accepts them: letters only.
constexpr const char* kLibresLetras[] = {"OBS", "LOTE", "ALMACEN", "REF", "", "VENTAWEB"};
// One draw indexes both arrays, so they must stay the same length.
static_assert(std::size(kLibres) == std::size(kLibresLetras));

}  // namespace

// periodo 202611 gives anio_ 2026 and mes_ 11.
GeneradorRegistro::GeneradorRegistro(uint64_t semilla, std::string ruc, int periodo)
    : azar_(semilla), ruc_(std::move(ruc)), anio_(periodo / 100), mes_(periodo % 100) {}

uint64_t GeneradorRegistro::entre(uint64_t desde, uint64_t hasta) {
    // Requires desde <= hasta; entre(1, 3) is 1 + draw % 3.
    return desde + azar_() % (hasta - desde + 1);
}

int GeneradorRegistro::fecha(std::string& out, int desde) {
    // Days stop at 28 so every month is valid; passing the issue day as desde keeps the due date
    // on or after it.
    const int dia = static_cast<int>(entre(static_cast<uint64_t>(desde), 28));
    char texto[16];
    if (formaJni_) {
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", anio_, mes_, dia);
    } else {
        std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", dia, mes_, anio_);
    }
    out += texto;
    return dia;
}

void GeneradorRegistro::importe(std::string& out, long long centimos) {
    if (centimos < 0) out.push_back('-');
    // The sign goes first, then the magnitude: -12345 gives "-123.45" and 5 gives "0.05".
    const long long magnitud = centimos < 0 ? -centimos : centimos;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%lld.%02lld", magnitud / 100, magnitud % 100);
    out += texto;
}

void GeneradorRegistro::digitos(std::string& out, int cuantos) {
    for (int i = 0; i < cuantos; ++i) out.push_back(static_cast<char>('0' + entre(0, 9)));
}

void GeneradorRegistro::rucCliente(std::string& out) {
    static constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const size_t inicio = out.size();
    out += "20";
    digitos(out, 8);
    int suma = 0;
    // Positions count from inicio because out already holds the rest of the line.
    for (int i = 0; i < 10; ++i) suma += (out[inicio + static_cast<size_t>(i)] - '0') * kPesos[i];
    int digito = 11 - suma % 11;
    // sum % 11 of 0 gives 11 and becomes 1; a remainder of 1 gives 10 and becomes 0.
    if (digito > 9) digito -= 10;
    out.push_back(static_cast<char>('0' + digito));
}

void GeneradorRegistro::siguiente(std::string& linea) {
    size_t t = 0;
    // Cumulative walk: r = 90 passes 48 (r 42) and 35 (r 7), then stops at weight 8, type "07".
    for (int r = static_cast<int>(entre(1, 100)); r > kTipos[t].peso; ++t) r -= kTipos[t].peso;
    const TipoDocumento& tipo = kTipos[t];
    tipo_ = tipo.codigo;
    const int local = static_cast<int>(entre(1, 3));
    char texto[32];
    // Cash tickets ("12") always take "0001".."0003"; other types get e.g. "F002" unless numeric
    // series were requested.
    if (*tipo.prefijoSerie && !seriesNumericas_) {
        std::snprintf(texto, sizeof texto, "%s%03d", tipo.prefijoSerie, local);
    } else {
        std::snprintf(texto, sizeof texto, "%04d", local);
    }
    serie_ = texto;
    numero_ = std::to_string(++correlativo_[t][local - 1]);
    const bool factura = tipo_ == "01" || tipo_ == "07" || tipo_ == "08";
    const bool nota = tipo_ == "07" || tipo_ == "08";
    const bool dolares = entre(1, 10) == 1;

    linea.clear();
    // campo appends the value and its separator; fields written by fecha, importe or digitos need
    // the '|' added by hand.
    auto campo = [&linea](std::string_view v) { linea.append(v).push_back('|'); };
    campo(ruc_);                                    // 1 declarant
    campo("EMPRESA DEMOSTRATIVA DEL PERU S.A.C.");  // 2 name
    std::snprintf(texto, sizeof texto, "%04d%02d", anio_, mes_);
    campo(texto);                         // 3 period
    campo("");                            // 4 record key, filled by "enum"
    const int emision = fecha(linea, 1);  // 5 issue date
    linea.push_back('|');
    if (factura) fecha(linea, emision);  // 6 due date
    linea.push_back('|');
    campo(tipo_);    // 7
    campo(serie_);   // 8
    campo(numero_);  // 9
    campo("");       // 10 last number of a range
    // Field 12, the customer's number, is written straight into the line, hence the separator
    // after the branch.
    if (factura) {
        campo("6");  // 11 identity type: taxpayer number, with its check digit
        rucCliente(linea);
    } else {
        campo("1");  // national identity card
        digitos(linea, 8);
    }
    linea.push_back('|');
    campo(kClientes[entre(0, std::size(kClientes) - 1)]);  // 13 customer
    const long long base = static_cast<long long>(entre(500, 2000000));
    // Integer cents, truncated: base 12345 gives IGV 2222 and total "145.67"; a credit note makes
    // all three negative.
    const long long igv = base * 18 / 100;
    const long long signo = tipo_ == "07" ? -1 : 1;
    campo("0.00");                 // 14 export value
    importe(linea, signo * base);  // 15 taxable base
    linea.push_back('|');
    campo("0.00");                // 16
    importe(linea, signo * igv);  // 17 IGV
    linea.push_back('|');
    for (int i = 18; i <= 25; ++i) campo("0.00");  // 18..25 other amounts
    importe(linea, signo * (base + igv));          // 26 total
    linea.push_back('|');
    campo(dolares ? "USD" : "PEN");  // 27 currency
    campo(dolares ? "3.752" : "");   // 28 exchange rate
    if (nota) {
        fecha(linea, 1);                                        // 29 modified document's date
        linea += seriesNumericas_ ? "|01|0001|" : "|01|F001|";  // 30, 31
        linea += std::to_string(entre(1, 5000));                // 32
        // Either branch leaves the line ending in the separator after field 32.
        linea.push_back('|');
    } else {
        linea += "||||";
    }
    // 33 project identifier (empty), then the free fields
    const int libres = static_cast<int>(entre(0, 17));  // 33 to 50 fields in all
    // With libres = 0 the line ends with the empty field 33 and no trailing separator.
    for (int i = 0; i < libres; ++i) {
        linea.push_back('|');
        const size_t libre = entre(0, std::size(kLibres) - 1);
        linea += formaJni_ ? kLibresLetras[libre] : kLibres[libre];
    }
}

}  // namespace quarn

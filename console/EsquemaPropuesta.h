// The tables of the proposal database as the validation run's lookups read them, and their indexes by
// record key; shared by the benchmark generator and the tests that build fixture databases.
#pragma once

namespace quarn {

inline constexpr const char* kEsquemaPropuesta =
    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE NOINCLCOMP(COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE COMPTXT(COD_CAR TEXT);";

inline constexpr const char* kIndicesPropuesta =
    "CREATE INDEX PROPCOMP_CAR ON PROPCOMP(COD_CAR);"
    "CREATE INDEX NOINCLCOMP_CAR ON NOINCLCOMP(COD_CAR);"
    "CREATE INDEX COMPTXT_CAR ON COMPTXT(COD_CAR);";

}  // namespace quarn

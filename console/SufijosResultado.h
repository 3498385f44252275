// The result kinds of a validation run: each piece's worker writes one file per kind (the piece's name
// and the kind's suffix), and the run joins them into one file per kind, in this order.
#pragma once

namespace quarn::resultado {

// The kinds, in the order in which a piece's files are created and the run's files joined.
enum Tipo { PAR, FUN, PRO, PROM, LIB, LIBM, CMP, AJU, kTipos };

// The suffix of each kind's file, indexed by Tipo.
inline constexpr const char* kSufijos[kTipos] = {".PAR", ".FUN",  ".PRO", ".PROM",
                                                 ".LIB", ".LIBM", ".CMP", ".AJU"};

}  // namespace quarn::resultado

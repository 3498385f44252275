// Predicates on the document-type code of a voucher that the rules of both deliverables share.
#pragma once

#include <string_view>

namespace quarn {

// True for the credit notes ("07", "87"), whose amounts must be negative or zero.
inline bool esNotaCredito(std::string_view tipo) {
    return tipo == "07" || tipo == "87";
}

// True for the credit and debit notes ("07", "08", "87", "88"): the vouchers whose modified-document
// fields 29 to 32 describe the documents they modify.
inline bool esNotaCreditoDebito(std::string_view tipo) {
    return tipo == "07" || tipo == "08" || tipo == "87" || tipo == "88";
}

}  // namespace quarn

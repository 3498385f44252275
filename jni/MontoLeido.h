// An amount field of a record read once: the amount rules, the final-number and identity-type rules and
// the IGV-amount check all ask the same few questions of fields 14 to 26, and each answer is worked out
// at most once per record.
#pragma once

#include <optional>
#include <string_view>

#include "platform/CantidadDecimal.h"

namespace quarn::jni {

// The text of one amount field and its readings. Holds a view: the text must outlive it. Not for
// concurrent use (the number is read at the first question that needs it).
class MontoLeido {
  public:
    MontoLeido() : MontoLeido(std::string_view()) {}
    explicit MontoLeido(std::string_view texto);

    std::string_view texto() const { return texto_; }
    // Nothing is left of the text once trimmed (Utilitario::isNullorEmptyString).
    bool vacio() const { return vacio_; }
    // An optional minus sign, 1 to 12 digits, optionally "." and 1 or 2 digits (validarDecimales with
    // NUM_POSNEG), and the same with the minus sign required (NUM_NEGATIVO).
    bool formaConSigno() const { return formaConSigno_; }
    bool formaNegativa() const { return formaConSigno_ && texto_.front() == '-'; }
    // The text read as atof reads it in the "C" locale.
    double valor() const;
    // leeNegativo: the text holds a "-" and reads as a number below 0.
    bool negativo() const;
    // leerMontoConSigno: the number, in single precision, when the text has the signed form, else 0.
    float conSigno() const { return formaConSigno_ ? static_cast<float>(valor()) : 0.0f; }
    // leerCantidad: 0 for an empty text, else the number with its exact decimal when it has one.
    quarn::Cantidad cantidad() const;

  private:
    std::string_view texto_;
    bool vacio_;
    bool formaConSigno_;
    mutable std::optional<double> valor_;
};

}  // namespace quarn::jni

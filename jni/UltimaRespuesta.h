// A pattern's answer remembered for the last text it was asked about: consecutive records of a
// register mostly repeat their period and series, and asking again then costs a comparison instead of
// a match.
#pragma once

#include <string>
#include <string_view>

#include "platform/Regex.h"

namespace quarn::jni {

// Kept by the owner of one pattern, next to it; not for concurrent use, as the library's rules are not.
class UltimaRespuesta {
  public:
    // patron.matches(texto); `patron` must be the same pattern at every call on this object.
    bool coincide(const quarn::Regex& patron, std::string_view texto) {
        if (conUltimo_ && texto == ultimo_) return respuesta_;
        respuesta_ = patron.matches(texto);
        ultimo_.assign(texto);
        conUltimo_ = true;
        return respuesta_;
    }

  private:
    bool conUltimo_ = false;
    std::string ultimo_;
    bool respuesta_ = false;
};

}  // namespace quarn::jni

// How the library's calls end over their files (ArchivosLlamada): the outputs declared before anything
// is written, and the one decision over what was written apart, each failure reported in one form on
// standard error.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ArchivosLlamada.h"

namespace quarn::jni {

// Declares `rutas` as outputs of `llamada` before anything is written. Two that are one file are
// reported ("Error: cannot write <output>: it is the same file as the output <other>") and false is
// returned: the call then writes nothing.
[[nodiscard]] bool declararSalidas(quarn::ArchivosLlamada& llamada, std::initializer_list<std::string> rutas);

// The one decision over the outputs of `llamada` written apart, once the call has read everything:
// placed when the call succeeded (`exito`), else discarded so that no input is replaced. One that
// cannot be placed is reported ("Error: cannot replace <output>: <reason>"). True when the call
// succeeded and every output was placed.
bool colocarSalidas(quarn::ArchivosLlamada& llamada, bool exito);

}  // namespace quarn::jni

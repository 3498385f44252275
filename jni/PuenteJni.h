// Helpers of the thin JNI bridge: string arguments held for the length of a call, and a guard that takes
// the library's turn and keeps C++ exceptions from crossing into the JVM.
#pragma once

#include <jni.h>

#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "jni/SalidaEstandar.h"
#include "jni/TurnoBiblioteca.h"
#include "platform/Regex.h"

namespace quarn::jni {

// A Java string argument's modified UTF-8 bytes, taken with GetStringUTFChars and handed back with
// ReleaseStringUTFChars when the object is destroyed. ok() is false for a null reference, or when the
// JVM could not provide the bytes (it then has an exception pending, and no further JNI call is made);
// the method must not go on.
class CadenaJni {
  public:
    CadenaJni(JNIEnv* env, jstring s)
        : env_(env),
          s_(s),
          chars_(s != nullptr && !env->ExceptionCheck() ? env->GetStringUTFChars(s, nullptr) : nullptr) {}
    ~CadenaJni() {
        if (chars_ != nullptr) env_->ReleaseStringUTFChars(s_, chars_);
    }
    CadenaJni(const CadenaJni&) = delete;
    CadenaJni& operator=(const CadenaJni&) = delete;

    bool ok() const { return chars_ != nullptr; }
    const char* c_str() const { return chars_ != nullptr ? chars_ : ""; }
    std::string str() const { return c_str(); }

  private:
    JNIEnv* env_;
    jstring s_;
    const char* chars_;
};

// True when every argument was received; otherwise reports the call on standard error.
template <typename... Cadenas>
bool argumentosRecibidos(std::string_view metodo, const Cadenas&... cadenas) {
    if ((cadenas.ok() && ...)) return true;
    reportarError({metodo, ": argumento de texto nulo"});
    return false;
}

// Who takes the library's turn (esperarTurno) for a native method: the bridge, around the whole call,
// or the call itself: the validation run first tries its register, so that a call on a register that
// another call holds is refused at once rather than after waiting for its turn.
enum class Turno { kPuente, kLlamada };

// Runs `cuerpo`, in the library's turn unless the call takes it itself, and returns its result; an
// exception (say, out of memory) is reported on standard error and gives `siFalla`, since it must never
// unwind into the JVM. Standard output is flushed.
template <Turno turno = Turno::kPuente, typename R, typename F>
R protegido(std::string_view metodo, R siFalla, F cuerpo) noexcept {
    R r = siFalla;
    try {
        std::unique_lock<std::mutex> enTurno;
        if constexpr (turno == Turno::kPuente) enTurno = esperarTurno();
        // The call's pattern-matching scratch, on whichever host thread makes it.
        quarn::AmbitoCoincidencia ambito;
        r = cuerpo();
    } catch (const std::exception& e) {
        reportarError({metodo, ": ", e.what()});
    } catch (...) {
        reportarError({metodo, ": error interno"});
    }
    vaciarSalida();
    return r;
}

// The same for a method without a result.
template <Turno turno = Turno::kPuente, typename F>
void protegido(std::string_view metodo, F cuerpo) noexcept {
    protegido<turno>(metodo, 0, [&] {
        cuerpo();
        return 0;
    });
}

}  // namespace quarn::jni

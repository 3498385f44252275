// The JNI environment that the host hands to the library in place of a JVM's. Its function table offers
// only the calls the library makes (string bytes got and handed back, the String class, a new String[]
// and its elements, local references freed, the pending-exception check); every other slot ends the
// process loudly. Each offered call checks its side of the JNI contract: references that this host gave
// and that are still live, of the right kind, no null string, the class name, the array's bounds, and
// bytes handed back once, with the string they were got from.
// Not thread-safe: each thread of the host uses an environment of its own, as each thread of a JVM has.
#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::anfitrion {

// Writes "anfitrion_jni: " + `motivo` and a line end to standard error and ends the process with status
// 3: the library broke the JNI contract, or called what this host does not offer.
[[noreturn]] void incumplido(std::string_view motivo);

class EntornoJni {
  public:
    EntornoJni();
    EntornoJni(const EntornoJni&) = delete;
    EntornoJni& operator=(const EntornoJni&) = delete;
    ~EntornoJni();

    // The environment pointer a native method receives first.
    JNIEnv* env() { return &env_.env; }

    // A new Java string of the current call holding `bytes` (its modified UTF-8 form).
    jstring cadena(const std::string& bytes);
    // The class ValidadorQuarn, passed to the methods as the static methods' class argument; the library
    // never uses it.
    jclass claseValidador();

    // Checks what must hold when native method `metodo` returns: every string's bytes got were handed back.
    void comprobarRetorno(std::string_view metodo) const;
    // The texts of `arreglo`, a String[] returned by `metodo`; a null element is an error.
    std::vector<std::string> textos(jobjectArray arreglo, std::string_view metodo);
    // Ends the current call: its local references and the objects they hold are freed, as a JVM frees a
    // native method's local frame when the method returns.
    void cerrarMarco();

    // A Java object of the current call: a string, a class or a String[]. Its address is its local
    // reference; `viva` turns false when the library deletes that reference.
    struct Objeto {
        enum class Tipo { cadena, clase, arreglo };
        Tipo tipo;
        std::string texto;                     // a string's bytes, or a class's name
        std::vector<const Objeto*> elementos;  // an array's elements (null ones included)
        bool viva = true;
    };

  private:
    // The environment as the library sees it, followed by its owner, so that an offered call finds the
    // host's state from the pointer it receives.
    struct EnvAnfitrion {
        JNIEnv_ env;
        EntornoJni* dueno;
    };
    // Bytes of a string got with GetStringUTFChars: a copy of their own, freed when handed back, so that
    // a use after that is caught by the sanitizers.
    struct Prestamo {
        const Objeto* cadena;
        std::unique_ptr<char[]> bytes;
    };

    static EntornoJni& de(JNIEnv* env);
    Objeto& nuevo(Objeto objeto);
    // The object behind `ref`, which must be a live local reference of kind `tipo`; `uso` names the call.
    Objeto& buscar(jobject ref, Objeto::Tipo tipo, std::string_view uso);

    static jclass JNICALL findClass(JNIEnv* env, const char* nombre);
    static void JNICALL deleteLocalRef(JNIEnv* env, jobject ref);
    static jstring JNICALL newStringUtf(JNIEnv* env, const char* bytes);
    static const char* JNICALL getStringUtfChars(JNIEnv* env, jstring cadena, jboolean* esCopia);
    static void JNICALL releaseStringUtfChars(JNIEnv* env, jstring cadena, const char* bytes);
    static jobjectArray JNICALL newObjectArray(JNIEnv* env, jsize largo, jclass clase, jobject inicial);
    static void JNICALL setObjectArrayElement(JNIEnv* env, jobjectArray arreglo, jsize i, jobject valor);
    static jboolean JNICALL exceptionCheck(JNIEnv* env);

    JNINativeInterface_ tabla_;
    EnvAnfitrion env_;
    std::vector<std::unique_ptr<Objeto>> marco_;  // the current call's objects
    std::map<const void*, Objeto*> referencias_;  // every reference of the current call, live or deleted
    std::map<const char*, Prestamo> prestados_;   // string bytes got and not yet handed back
};

}  // namespace quarn::anfitrion

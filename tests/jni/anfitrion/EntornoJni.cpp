/*
 * Provides the JNI environment in which the host runs the library's native methods, and checks how
 * the library uses it. The constructor fills every slot of the function table with a trap and then
 * installs the eight functions the host offers. Each object handed out lives in marco_ and is
 * indexed by its address in referencias_. buscar rejects references that are null, from another
 * call, deleted, or of the wrong type. Bytes lent by GetStringUTFChars are tracked in prestados_
 * until they are released. comprobarRetorno and cerrarMarco end the process while any bytes are
 * still lent, and cerrarMarco also drops every object of the call.
 */
#include "EntornoJni.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quarn::anfitrion {

// Standard output is flushed first so that the method's own prints appear before the reason. _Exit
// flushes no stdio buffers and runs no handlers or destructors, which is why stderr is flushed
// explicitly before leaving with status 3, even from inside the library.
void incumplido(std::string_view motivo) {
    std::fflush(stdout);
    std::fprintf(stderr, "anfitrion_jni: %.*s\n", static_cast<int>(motivo.size()), motivo.data());
    std::fflush(stderr);
    std::_Exit(3);
}

namespace {

using Tipo = EntornoJni::Objeto::Tipo;

// A slot of the function table, whatever the function's own type.
using Ranura = void(JNICALL*)();
// Treating the table as an array of pointers of equal size is what lets the constructor overwrite
// it whole with memcpy. The static_assert stops the build if the table has any member that is not
// pointer-sized.
constexpr std::size_t kRanuras = sizeof(JNINativeInterface_) / sizeof(Ranura);
static_assert(sizeof(JNINativeInterface_) == kRanuras * sizeof(Ranura), "the table is made of pointers");

// What slot N holds unless the host offers it. It reads none of its arguments and never returns, so it
// serves whatever the caller takes the slot's type to be. N is the function's index in the JNI's
// documented function table (GetVersion is 4).
template <std::size_t N>
void JNICALL noOfrecida() {
    // For example, a call through slot 5, DefineClass, ends the process with a message that names
    // index 5.
    incumplido("the library called the JNI function of index " + std::to_string(N) +
               " of the function table, which this host does not offer");
}

// This expands to one distinct instantiation for each index from 0 to kRanuras-1, so each trap
// carries its own slot number.
template <std::size_t... N>
std::array<Ranura, kRanuras> trampas(std::index_sequence<N...>) {
    return {&noOfrecida<N>...};
}

const char* nombreTipo(Tipo tipo) {
    switch (tipo) {
        case Tipo::cadena:
            return "a string";
        case Tipo::clase:
            return "a class";
        case Tipo::arreglo:
            return "an array";
    }
    // This covers values outside the three enumerators, for which the switch alone would return
    // nothing.
    return "?";
}

}  // namespace

EntornoJni::EntornoJni() : tabla_(), env_{{}, this} {
    const std::array<Ranura, kRanuras> t = trampas(std::make_index_sequence<kRanuras>{});
    std::memcpy(&tabla_, t.data(), sizeof tabla_);
    // The four reserved slots hold null rather than traps.
    tabla_.reserved0 = tabla_.reserved1 = tabla_.reserved2 = tabla_.reserved3 = nullptr;
    tabla_.FindClass = &findClass;
    tabla_.DeleteLocalRef = &deleteLocalRef;
    tabla_.NewStringUTF = &newStringUtf;
    tabla_.GetStringUTFChars = &getStringUtfChars;
    tabla_.ReleaseStringUTFChars = &releaseStringUtfChars;
    tabla_.NewObjectArray = &newObjectArray;
    tabla_.SetObjectArrayElement = &setObjectArrayElement;
    tabla_.ExceptionCheck = &exceptionCheck;
    // The table pointer is set last, once every slot holds its final function. It points into this
    // object, so the EntornoJni must stay at one address while the library holds env_.
    env_.env.functions = &tabla_;
}

EntornoJni::~EntornoJni() = default;

// Strings the host passes as arguments live in the current frame like the library's own objects,
// so cerrarMarco drops them as well.
jstring EntornoJni::cadena(const std::string& bytes) {
    return reinterpret_cast<jstring>(&nuevo({Tipo::cadena, bytes, {}}));
}

jclass EntornoJni::claseValidador() {
    return reinterpret_cast<jclass>(&nuevo({Tipo::clase, "ValidadorQuarn", {}}));
}

void EntornoJni::comprobarRetorno(std::string_view metodo) const {
    if (prestados_.empty()) return;
    std::string motivo(metodo);
    motivo += " returned without handing back with ReleaseStringUTFChars the bytes of";
    // The message names every string whose bytes are still lent, one quoted text per outstanding
    // loan.
    for (const auto& [bytes, prestamo] : prestados_) motivo += " \"" + prestamo.cadena->texto + "\"";
    incumplido(motivo);
}

// The texts are copied out here because cerrarMarco frees the objects. A null element means a slot
// was never filled, since NewObjectArray with a null initial element fills every slot with null.
std::vector<std::string> EntornoJni::textos(jobjectArray arreglo, std::string_view metodo) {
    const std::string uso = std::string(metodo) + "'s result";
    std::vector<std::string> r;
    for (const Objeto* e : buscar(arreglo, Tipo::arreglo, uso).elementos) {
        if (e == nullptr) incumplido(uso + " holds a null element");
        r.push_back(e->texto);
    }
    return r;
}

void EntornoJni::cerrarMarco() {
    if (!prestados_.empty()) incumplido("a call ended with string bytes still held");
    // Once these are cleared, any reference kept from the ended call fails buscar as not belonging
    // to the current call.
    referencias_.clear();
    marco_.clear();
}

EntornoJni& EntornoJni::de(JNIEnv* env) {
    if (env == nullptr) incumplido("a JNI function was called with a null JNIEnv");
    // The library can only hold the pointer that env() gave it: the first member of an EnvAnfitrion.
    return *reinterpret_cast<EnvAnfitrion*>(env)->dueno;
}

EntornoJni::Objeto& EntornoJni::nuevo(Objeto objeto) {
    // Each Objeto sits behind a unique_ptr, so its address stays fixed while marco_ grows; that
    // address is the reference handed to the library.
    marco_.push_back(std::make_unique<Objeto>(std::move(objeto)));
    referencias_[marco_.back().get()] = marco_.back().get();
    return *marco_.back();
}

EntornoJni::Objeto& EntornoJni::buscar(jobject ref, Tipo tipo, std::string_view uso) {
    const std::string donde(uso);
    // The checks run in this order (null, membership, liveness, type) so that each failure gets
    // the most specific message.
    if (ref == nullptr) incumplido(donde + ": null reference");
    auto it = referencias_.find(static_cast<const void*>(ref));
    if (it == referencias_.end()) incumplido(donde + ": not a reference of the current call");
    if (!it->second->viva) incumplido(donde + ": a local reference already deleted");
    if (it->second->tipo != tipo) {
        incumplido(donde + ": " + nombreTipo(it->second->tipo) + " where " + nombreTipo(tipo) + " is due");
    }
    return *it->second;
}

jclass JNICALL EntornoJni::findClass(JNIEnv* env, const char* nombre) {
    if (nombre == nullptr || std::strcmp(nombre, "java/lang/String") != 0) {
        incumplido(std::string("FindClass of \"") + (nombre ? nombre : "(null)") +
                   "\": the library looks up only java/lang/String");
    }
    return reinterpret_cast<jclass>(&de(env).nuevo({Tipo::clase, nombre, {}}));
}

void JNICALL EntornoJni::deleteLocalRef(JNIEnv* env, jobject ref) {
    EntornoJni& e = de(env);
    if (ref == nullptr) return;  // deleting null is allowed and does nothing
    auto it = e.referencias_.find(static_cast<const void*>(ref));
    if (it == e.referencias_.end()) incumplido("DeleteLocalRef: not a reference of the current call");
    if (!it->second->viva) incumplido("DeleteLocalRef: the reference was deleted before");
    // The object stays in marco_ and referencias_, only marked dead, so a later use or a second
    // delete is reported instead of touching freed memory.
    it->second->viva = false;
}

jstring JNICALL EntornoJni::newStringUtf(JNIEnv* env, const char* bytes) {
    if (bytes == nullptr) incumplido("NewStringUTF of a null pointer");
    return reinterpret_cast<jstring>(&de(env).nuevo({Tipo::cadena, bytes, {}}));
}

const char* JNICALL EntornoJni::getStringUtfChars(JNIEnv* env, jstring cadena, jboolean* esCopia) {
    EntornoJni& e = de(env);
    const Objeto& s = e.buscar(cadena, Tipo::cadena, "GetStringUTFChars");
    // Each call lends a fresh copy keyed by its own address. Two calls on one string therefore
    // make two loans, and each needs its own release.
    auto copia = std::make_unique<char[]>(s.texto.size() + 1);
    std::memcpy(copia.get(), s.texto.c_str(), s.texto.size() + 1);
    const char* bytes = copia.get();
    e.prestados_.emplace(bytes, Prestamo{&s, std::move(copia)});
    if (esCopia != nullptr) *esCopia = JNI_TRUE;
    return bytes;
}

void JNICALL EntornoJni::releaseStringUtfChars(JNIEnv* env, jstring cadena, const char* bytes) {
    EntornoJni& e = de(env);
    const Objeto& s = e.buscar(cadena, Tipo::cadena, "ReleaseStringUTFChars");
    auto it = e.prestados_.find(bytes);
    if (it == e.prestados_.end()) {
        incumplido("ReleaseStringUTFChars of \"" + s.texto +
                   "\": bytes that GetStringUTFChars did not give, or handed back before");
    }
    // The loan remembers its string object, so bytes released through a different jstring are
    // caught even when both strings hold the same text.
    if (it->second.cadena != &s) {
        incumplido("ReleaseStringUTFChars of the bytes of \"" + it->second.cadena->texto +
                   "\" with another string, \"" + s.texto + "\"");
    }
    e.prestados_.erase(it);
}

jobjectArray JNICALL EntornoJni::newObjectArray(JNIEnv* env, jsize largo, jclass clase, jobject inicial) {
    EntornoJni& e = de(env);
    const Objeto& c = e.buscar(clase, Tipo::clase, "NewObjectArray's class");
    if (c.texto != "java/lang/String") incumplido("NewObjectArray of the class " + c.texto + ", not String");
    if (largo < 0) incumplido("NewObjectArray of negative length " + std::to_string(largo));
    const Objeto* valor =
        inicial == nullptr ? nullptr : &e.buscar(inicial, Tipo::cadena, "NewObjectArray's initial element");
    // A non-null initial element is shared by every slot: a length of 3 gives three pointers to
    // one Objeto.
    Objeto arreglo{Tipo::arreglo, {}, std::vector<const Objeto*>(static_cast<std::size_t>(largo), valor)};
    return reinterpret_cast<jobjectArray>(&e.nuevo(std::move(arreglo)));
}

void JNICALL EntornoJni::setObjectArrayElement(JNIEnv* env, jobjectArray arreglo, jsize i, jobject valor) {
    EntornoJni& e = de(env);
    Objeto& a = e.buscar(arreglo, Tipo::arreglo, "SetObjectArrayElement's array");
    // i is checked to be non-negative before the cast, so a negative index cannot wrap into a
    // large unsigned value.
    if (i < 0 || static_cast<std::size_t>(i) >= a.elementos.size()) {
        incumplido("SetObjectArrayElement at index " + std::to_string(i) + " of an array of " +
                   std::to_string(a.elementos.size()));
    }
    a.elementos[static_cast<std::size_t>(i)] =
        valor == nullptr ? nullptr : &e.buscar(valor, Tipo::cadena, "SetObjectArrayElement's value");
}

jboolean JNICALL EntornoJni::exceptionCheck(JNIEnv* env) {
    // Called only for its null check on env.
    de(env);
    return JNI_FALSE;  // this host never leaves an exception pending
}

}  // namespace quarn::anfitrion

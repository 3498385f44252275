// The native methods of ValidadorQuarn but the validation run: each converts its arguments, calls the
// line tool and hands every string back before it returns.
#include "jni/ValidadorQuarn.h"

#include <string>
#include <vector>

#include "jni/HerramientasLinea.h"
#include "jni/PuenteJni.h"

using namespace quarn::jni;

namespace {

// A new String[] holding `textos` in order; null only when the JVM cannot allocate it.
jobjectArray arregloDeCadenas(JNIEnv* env, const std::vector<std::string>& textos) {
    jclass claseString = env->FindClass("java/lang/String");
    if (claseString == nullptr) return nullptr;
    jstring vacia = env->NewStringUTF("");
    if (vacia == nullptr) return nullptr;
    jobjectArray arreglo = env->NewObjectArray(static_cast<jsize>(textos.size()), claseString, vacia);
    if (arreglo == nullptr) return nullptr;
    for (size_t i = 0; i < textos.size(); ++i) {
        jstring elemento = env->NewStringUTF(textos[i].c_str());
        if (elemento == nullptr) return nullptr;
        env->SetObjectArrayElement(arreglo, static_cast<jsize>(i), elemento);
        // A cut may give thousands of parts: free each local reference instead of piling them up.
        env->DeleteLocalRef(elemento);
    }
    return arreglo;
}

}  // namespace

extern "C" {

JNIEXPORT jobjectArray JNICALL QUARN_JNI_METODO(cortarArchivo)(JNIEnv* env, jobject, jstring rutaCarpeta,
                                                               jstring archivo, jint cantCorte) {
    return protegido("cortarArchivo", jobjectArray{nullptr}, [&]() -> jobjectArray {
        std::vector<std::string> partes;
        {
            CadenaJni carpeta(env, rutaCarpeta);
            CadenaJni nombre(env, archivo);
            if (argumentosRecibidos("cortarArchivo", carpeta, nombre)) {
                partes = cortarArchivo(carpeta.str(), nombre.str(), cantCorte);
            }
        }
        if (env->ExceptionCheck()) return nullptr;  // the JVM ran out of memory for an argument
        return arregloDeCadenas(env, partes);
    });
}

JNIEXPORT jint JNICALL QUARN_JNI_METODO(contarFilas)(JNIEnv* env, jobject, jstring ruta) {
    return protegido("contarFilas", jint{-1}, [&]() -> jint {
        CadenaJni camino(env, ruta);
        if (!argumentosRecibidos("contarFilas", camino)) return -1;
        return contarFilas(camino.str());
    });
}

JNIEXPORT void JNICALL QUARN_JNI_METODO(diff)(JNIEnv* env, jobject, jstring s1, jstring s2, jstring s3) {
    protegido("diff", [&] {
        CadenaJni a(env, s1), b(env, s2), salida(env, s3);
        if (argumentosRecibidos("diff", a, b, salida)) diff(a.str(), b.str(), salida.str());
    });
}

JNIEXPORT void JNICALL QUARN_JNI_METODO(interseccion)(JNIEnv* env, jobject, jstring s11, jstring s12,
                                                      jstring s13, jstring ticket) {
    protegido("interseccion", [&] {
        CadenaJni a(env, s11), b(env, s12), salida(env, s13), t(env, ticket);
        if (argumentosRecibidos("interseccion", a, b, salida, t)) {
            interseccion(a.str(), b.str(), salida.str(), t.str());
        }
    });
}

JNIEXPORT void JNICALL QUARN_JNI_METODO(compararArchivos)(JNIEnv* env, jobject, jstring s1, jstring s2,
                                                          jstring s3, jstring s4) {
    protegido("compararArchivos", [&] {
        CadenaJni a(env, s1), b(env, s2), c(env, s3), d(env, s4);
        if (argumentosRecibidos("compararArchivos", a, b, c, d)) {
            compararArchivos(a.str(), b.str(), c.str(), d.str());
        }
    });
}

}  // extern "C"

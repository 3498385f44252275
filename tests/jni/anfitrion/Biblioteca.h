// The library under test, loaded by path as a JVM loads it (LoadLibrary on Windows, dlopen elsewhere),
// and its six native methods, found by their exported names as GetProcAddress or dlsym finds them.
// The types are those a JVM gives the methods of the Java class ValidadorQuarn declared static.
#pragma once

#include <jni.h>

#include <string>

namespace quarn::anfitrion {

struct MetodosValidador {
    jobjectArray(JNICALL* cortarArchivo)(JNIEnv*, jclass, jstring rutaCarpeta, jstring archivo,
                                         jint cantCorte);
    jint(JNICALL* contarFilas)(JNIEnv*, jclass, jstring ruta);
    void(JNICALL* validaArchivoParametrico)(JNIEnv*, jclass, jstring rutaCarpeta, jstring archivo,
                                            jstring NUM_RUC, jstring NOM_EMPL, jstring PER_PERI_TRIBUTA,
                                            jstring MONEDA_CONTA, jstring TASA_MONTO_IGV);
    void(JNICALL* diff)(JNIEnv*, jclass, jstring s1, jstring s2, jstring s3);
    void(JNICALL* interseccion)(JNIEnv*, jclass, jstring s11, jstring s12, jstring s13, jstring ticket);
    void(JNICALL* compararArchivos)(JNIEnv*, jclass, jstring s1, jstring s2, jstring s3, jstring s4);
};

// Loads the library `ruta` and finds its six methods. When the library cannot be loaded or lacks a
// method, writes why on standard error and ends the process with status 2. The library stays loaded.
MetodosValidador cargarBiblioteca(const std::string& ruta);

}  // namespace quarn::anfitrion

// The six native methods of the host's Java class ValidadorQuarn. Their exported names follow the JNI
// naming rule for the class in the package chosen at build time: QUARN_JNI_CLASE is "Java_" and the
// escaped class name (see cmake/NombresJni.cmake). Every other symbol of the library is hidden.
// No method raises a Java exception or calls back into Java. Calls from several threads at once run one
// at a time (esperarTurno); a validation on a register that another call holds is refused at once.
#pragma once

#include <jni.h>

#ifndef QUARN_JNI_CLASE
#error "QUARN_JNI_CLASE must name the escaped Java class, e.g. Java_quarn_validador_ValidadorQuarn"
#endif

#define QUARN_JNI_UNIR2(clase, metodo) clase##_##metodo
#define QUARN_JNI_UNIR(clase, metodo) QUARN_JNI_UNIR2(clase, metodo)
// The exported name of native method `metodo`.
#define QUARN_JNI_METODO(metodo) QUARN_JNI_UNIR(QUARN_JNI_CLASE, metodo)

// The class or object argument (`self`) is never used: the host may declare the methods static or not.
extern "C" {

// Cuts rutaCarpeta + archivo into parts of cantCorte lines named base + "." + n; returns their paths.
JNIEXPORT jobjectArray JNICALL QUARN_JNI_METODO(cortarArchivo)(JNIEnv* env, jobject self, jstring rutaCarpeta,
                                                               jstring archivo, jint cantCorte);

// Returns the number of lines of `ruta` and prints it.
JNIEXPORT jint JNICALL QUARN_JNI_METODO(contarFilas)(JNIEnv* env, jobject self, jstring ruta);

// Validates the register rutaCarpeta + archivo into its ".inc" and ".cor" files.
JNIEXPORT void JNICALL QUARN_JNI_METODO(validaArchivoParametrico)(
    JNIEnv* env, jobject self, jstring rutaCarpeta, jstring archivo, jstring NUM_RUC, jstring NOM_EMPL,
    jstring PER_PERI_TRIBUTA, jstring MONEDA_CONTA, jstring TASA_MONTO_IGV);

// Writes to s3 the sorted lines of s1 that s2 lacks (as multisets).
JNIEXPORT void JNICALL QUARN_JNI_METODO(diff)(JNIEnv* env, jobject self, jstring s1, jstring s2, jstring s3);

// Stores the ticket, then writes the common lines of s11 and s12 to s13 + ".txt" and their short
// comparison lines to s13.
JNIEXPORT void JNICALL QUARN_JNI_METODO(interseccion)(JNIEnv* env, jobject self, jstring s11, jstring s12,
                                                      jstring s13, jstring ticket);

// Writes to s3 the "-" and "+" lines of the two differences of s1 and s2, and to s4 their common lines.
JNIEXPORT void JNICALL QUARN_JNI_METODO(compararArchivos)(JNIEnv* env, jobject self, jstring s1, jstring s2,
                                                          jstring s3, jstring s4);

}  // extern "C"

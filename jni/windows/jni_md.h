// Machine-dependent JNI declarations for 64-bit Windows, included by the JDK's portable jni.h when the
// library is cross-built: exported functions use dllexport and the __stdcall convention, and the
// integer types have the widths the JNI gives them (jint 32 bits, jlong 64, jbyte 8, signed).
#ifndef QUARN_JNI_MD_WINDOWS_H
#define QUARN_JNI_MD_WINDOWS_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef int jint;
typedef long long jlong;
typedef signed char jbyte;

#endif

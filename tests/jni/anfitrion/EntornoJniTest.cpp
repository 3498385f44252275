// The host's JNIEnv: the calls it offers behave as the JNI documents them, and every call it does
// not offer and every use that breaks the contract end the process with status 3 and say why.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EntornoJni.h"

using quarn::anfitrion::EntornoJni;

namespace {

// A String[] of `n` empty strings, as the library makes its result.
jobjectArray arreglo(JNIEnv* env, jsize n) {
    // The initial element is one empty string made by NewStringUTF, so every slot of the new array
    // starts out holding that same string. The class must be the one FindClass gives for
    // java/lang/String, since NewObjectArray refuses any other class.
    return env->NewObjectArray(n, env->FindClass("java/lang/String"), env->NewStringUTF(""));
}

// Walks the offered calls in the order a native method uses them: bytes got and handed back, a
// result array filled, a reference freed, the return check, and then a second call after the frame
// is closed.
TEST(EntornoJni, LlamadasOfrecidas) {
    EntornoJni e;
    JNIEnv* env = e.env();
    const jstring s = e.cadena("datos/reg.txt");
    jboolean copia = JNI_FALSE;
    // The host lends a copy of its own, so the call reports a copy through esCopia.
    const char* bytes = env->GetStringUTFChars(s, &copia);
    EXPECT_STREQ(bytes, "datos/reg.txt");
    EXPECT_EQ(copia, JNI_TRUE);
    env->ReleaseStringUTFChars(s, bytes);
    EXPECT_FALSE(env->ExceptionCheck());
    const jobjectArray a = arreglo(env, 3);
    const jstring parte = env->NewStringUTF("reg.txt.1");
    env->SetObjectArrayElement(a, 0, parte);
    // Deleting parte after storing it is allowed: the array still holds the object, so textos
    // reads "reg.txt.1" at index 0.
    env->DeleteLocalRef(parte);
    // A null reference is accepted and nothing happens, as the JNI allows for DeleteLocalRef.
    env->DeleteLocalRef(nullptr);
    // Passes because the one borrowed copy was handed back above.
    e.comprobarRetorno("prueba");
    // Only index 0 was set; indexes 1 and 2 keep the initial empty string.
    EXPECT_EQ(e.textos(a, "prueba"), (std::vector<std::string>{"reg.txt.1", "", ""}));
    e.cerrarMarco();
    // After cerrarMarco the old references are gone, but the next call makes new ones freely; an
    // array of length 0 reads as an empty vector.
    EXPECT_EQ(e.textos(arreglo(env, 0), "prueba"), std::vector<std::string>{});
}

struct Caso {
    const char* nombre;
    std::function<void(EntornoJni&, JNIEnv*)> uso;
    // EXPECT_EXIT matches it as a regular expression against standard error, so a part of the
    // message is enough.
    const char* mensaje;  // a pattern of what the host writes on standard error
};

TEST(EntornoJni, IncumplimientosTerminanElProceso) {
    // The threadsafe style runs each death case in a fresh run of the test binary, not in a plain
    // fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Caso casos[] = {
        // Slots not offered, by their index in the JNI's documented table.
        {"GetVersion", [](EntornoJni&, JNIEnv* env) { env->GetVersion(); },
         "function of index 4 of the function table"},
        {"Throw", [](EntornoJni&, JNIEnv* env) { env->Throw(nullptr); }, "index 13 of"},
        {"NewGlobalRef", [](EntornoJni& e, JNIEnv* env) { env->NewGlobalRef(e.cadena("x")); }, "index 21 of"},
        // jni.h's C++ CallStaticVoidMethod passes its arguments on to CallStaticVoidMethodV.
        {"CallStaticVoidMethodV",
         [](EntornoJni& e, JNIEnv* env) { env->CallStaticVoidMethod(e.claseValidador(), nullptr, 1, 2); },
         "index 142 of"},
        {"GetArrayLength", [](EntornoJni&, JNIEnv* env) { env->GetArrayLength(arreglo(env, 1)); },
         "index 171 of"},
        {"GetObjectArrayElement",
         [](EntornoJni&, JNIEnv* env) { env->GetObjectArrayElement(arreglo(env, 1), 0); }, "index 173 of"},
        {"GetJavaVM",
         [](EntornoJni&, JNIEnv* env) {
             // GetJavaVM needs somewhere to write its result.
             JavaVM* vm = nullptr;
             env->GetJavaVM(&vm);
         },
         "index 219 of"},
        // String bytes.
        {"null string", [](EntornoJni&, JNIEnv* env) { env->GetStringUTFChars(nullptr, nullptr); },
         "GetStringUTFChars: null reference"},
        {"handed back twice",
         [](EntornoJni& e, JNIEnv* env) {
             const jstring s = e.cadena("a.txt");
             const char* b = env->GetStringUTFChars(s, nullptr);
             env->ReleaseStringUTFChars(s, b);
             // The first hand-back removed these bytes from the loans, so the second finds nothing
             // lent at that address.
             env->ReleaseStringUTFChars(s, b);
         },
         "ReleaseStringUTFChars of \"a.txt\": bytes that GetStringUTFChars did not give, or handed back "
         "before"},
        {"handed back with another string",
         [](EntornoJni& e, JNIEnv* env) {
             const char* b = env->GetStringUTFChars(e.cadena("a.txt"), nullptr);
             // A second string with other text: bytes must be handed back with the very string
             // they were got from.
             env->ReleaseStringUTFChars(e.cadena("b.txt"), b);
         },
         "bytes of \"a.txt\" with another string, \"b.txt\""},
        {"handed back with a null string",
         [](EntornoJni& e, JNIEnv* env) {
             // The inner GetStringUTFChars runs first, so a real loan exists and the only fault
             // left is the null string.
             env->ReleaseStringUTFChars(nullptr, env->GetStringUTFChars(e.cadena("a.txt"), nullptr));
         },
         "ReleaseStringUTFChars: null reference"},
        {"kept past the return",
         [](EntornoJni& e, JNIEnv* env) {
             env->GetStringUTFChars(e.cadena("a.txt"), nullptr);
             // The bytes were never handed back, so the return check fails and names the method it
             // was given, "diff".
             e.comprobarRetorno("diff");
         },
         "diff returned without handing back with ReleaseStringUTFChars the bytes of \"a.txt\""},
        {"NewStringUTF of null", [](EntornoJni&, JNIEnv* env) { env->NewStringUTF(nullptr); },
         "NewStringUTF of a null pointer"},
        // The result array.
        {"another class", [](EntornoJni&, JNIEnv* env) { env->FindClass("java/lang/Object"); },
         "FindClass of \"java/lang/Object\""},
        {"array of the host's class",
         [](EntornoJni& e, JNIEnv* env) { env->NewObjectArray(1, e.claseValidador(), nullptr); },
         "NewObjectArray of the class ValidadorQuarn, not String"},
        {"a string as the class",
         [](EntornoJni& e, JNIEnv* env) {
             // The host checks the object's own kind, so a string cast to jclass is still caught.
             env->NewObjectArray(1, reinterpret_cast<jclass>(e.cadena("x")), nullptr);
         },
         "NewObjectArray's class: a string where a class is due"},
        {"negative length", [](EntornoJni&, JNIEnv* env) { arreglo(env, -1); }, "negative length -1"},
        {"index past the end",
         [](EntornoJni&, JNIEnv* env) {
             // Index 2 equals the length; the last valid index of this array is 1.
             env->SetObjectArrayElement(arreglo(env, 2), 2, env->NewStringUTF("x"));
         },
         "SetObjectArrayElement at index 2 of an array of 2"},
        {"negative index",
         [](EntornoJni&, JNIEnv* env) {
             env->SetObjectArrayElement(arreglo(env, 2), -1, env->NewStringUTF("x"));
         },
         "SetObjectArrayElement at index -1 of an array of 2"},
        {"an array as the element",
         [](EntornoJni&, JNIEnv* env) { env->SetObjectArrayElement(arreglo(env, 2), 0, arreglo(env, 1)); },
         "SetObjectArrayElement's value: an array where a string is due"},
        {"a deleted reference",
         [](EntornoJni&, JNIEnv* env) {
             const jstring x = env->NewStringUTF("x");
             env->DeleteLocalRef(x);
             // A deleted reference stays in the current call's reference map marked not live,
             // which lets the host tell it apart from an unknown one.
             env->SetObjectArrayElement(arreglo(env, 2), 0, x);
         },
         "SetObjectArrayElement's value: a local reference already deleted"},
        {"deleted twice",
         [](EntornoJni&, JNIEnv* env) {
             const jstring x = env->NewStringUTF("x");
             env->DeleteLocalRef(x);
             // The same mark makes a second deletion fail.
             env->DeleteLocalRef(x);
         },
         "DeleteLocalRef: the reference was deleted before"},
        {"a reference of an earlier call",
         [](EntornoJni& e, JNIEnv* env) {
             const jstring s = e.cadena("a.txt");
             // Closing the frame forgets the call's references, so s is now unknown rather than
             // deleted.
             e.cerrarMarco();
             env->GetStringUTFChars(s, nullptr);
         },
         "GetStringUTFChars: not a reference of the current call"},
        {"a null element in the result",
         [](EntornoJni& e, JNIEnv* env) {
             // A null initial element leaves the one slot null. NewObjectArray accepts that, and
             // only textos rejects it.
             e.textos(env->NewObjectArray(1, env->FindClass("java/lang/String"), nullptr), "cortarArchivo");
         },
         "cortarArchivo's result holds a null element"},
    };
    for (const Caso& caso : casos) {
        // Each case runs in its own death-test process with a fresh environment; the case's name
        // labels any failure.
        EXPECT_EXIT(
            {
                EntornoJni e;
                caso.uso(e, e.env());
            },
            ::testing::ExitedWithCode(3), caso.mensaje)
            << caso.nombre;
    }
}

}  // namespace

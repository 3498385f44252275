// The native validation method of ValidadorQuarn: converts its seven arguments and runs the
// library's validation of a register file, which takes the library's turn itself.
#include "jni/PuenteJni.h"
#include "jni/ValidacionArchivo.h"
#include "jni/ValidadorQuarn.h"

using namespace quarn::jni;

extern "C" JNIEXPORT void JNICALL QUARN_JNI_METODO(validaArchivoParametrico)(
    JNIEnv* env, jobject, jstring rutaCarpeta, jstring archivo, jstring NUM_RUC, jstring NOM_EMPL,
    jstring PER_PERI_TRIBUTA, jstring MONEDA_CONTA, jstring TASA_MONTO_IGV) {
    // The run takes the library's turn itself, once it holds its register.
    protegido<Turno::kLlamada>("validaArchivoParametrico", [&] {
        CadenaJni carpeta(env, rutaCarpeta), nombre(env, archivo), ruc(env, NUM_RUC),
            empleador(env, NOM_EMPL), periodo(env, PER_PERI_TRIBUTA), moneda(env, MONEDA_CONTA),
            tasa(env, TASA_MONTO_IGV);
        if (!argumentosRecibidos("validaArchivoParametrico", carpeta, nombre, ruc, empleador, periodo, moneda,
                                 tasa)) {
            return;
        }
        validaArchivoParametrico(carpeta.str(), nombre.str(), ruc.str(), empleador.str(), periodo.str(),
                                 moneda.str(), tasa.str());
    });
}

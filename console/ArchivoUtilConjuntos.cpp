// Line lists of whole files and the files written from their difference and intersection.
#include <cstdio>

#include "console/ArchivoUtil.h"
#include "console/ConjuntosLineas.h"
#include "console/Plataforma.h"
#include "platform/TextFile.h"

std::vector<std::string> ArchivoUtil::llenarLista(const char* ruta) {
    quarn::TextReader entrada;
    if (!entrada.open(ruta)) {
        std::fputs("Error: No se encontro el archivo.\n", stdout);
        quarn::terminarProceso(-1);
    }
    std::vector<std::string> lista;
    std::string linea;
    // Every read attempt adds its text, the one that meets the end included.
    for (bool fin = false; !fin;) {
        bool conFinDeLinea = false;
        fin = !entrada.readLine(linea, &conFinDeLinea) || !conFinDeLinea;
        lista.push_back(std::move(linea));
    }
    if (entrada.failed()) falloLectura(entrada, ruta);
    return lista;
}

std::vector<std::string> ArchivoUtil::diff(std::vector<std::string>& A, std::vector<std::string>& B) {
    return quarn::diff(A, B);
}

std::vector<std::string> ArchivoUtil::intersection(std::vector<std::string>& A, std::vector<std::string>& B) {
    return quarn::intersection(A, B);
}

std::string ArchivoUtil::getCodCar(std::string ruc, std::string tipDoc, std::string serie, std::string cod) {
    return quarn::getCodCar(ruc, tipDoc, serie, cod);
}

bool ArchivoUtil::escribirLineas(const std::vector<std::string>& lineas, const std::string& ruta) {
    quarn::TextWriter salida;
    if (salida.open(ruta)) {
        for (const std::string& linea : lineas) {
            salida.write(linea);
            salida.write("\n");
        }
    }
    return cerrarSalida(salida, ruta);
}

bool ArchivoUtil::diferencia(const std::string& s1, const std::string& s2, const std::string& s3) {
    std::fputs("inicaa.1..\n", stdout);
    std::vector<std::string> a = llenarLista(s1.c_str());
    std::vector<std::string> b = llenarLista(s2.c_str());
    std::fputs("inicaa...\n", stdout);
    return escribirLineas(diff(a, b), s3);
}

bool ArchivoUtil::interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                               const std::string& /*ticket*/) {
    std::fputs("antest de llenar lista", stdout);
    std::vector<std::string> a = llenarLista(s11.c_str());
    std::vector<std::string> b = llenarLista(s12.c_str());
    std::fputs("despues de llenar lista", stdout);
    const std::vector<std::string> comunes = intersection(a, b);
    const bool principal = escribirLineas(comunes, s13);
    const bool copia = escribirLineas(comunes, s13 + ".txt");
    return principal && copia;
}

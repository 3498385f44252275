#include "jni/HerramientasLinea.h"

#include <string_view>
#include <utility>

#include "jni/SalidaEstandar.h"
#include "jni/SalidasLlamada.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "platform/ArchivosLlamada.h"
#include "platform/ConjuntosLineas.h"
#include "platform/ListaArchivo.h"
#include "platform/MismoArchivo.h"
#include "platform/TextFile.h"

namespace quarn::jni {

namespace {

// An output file of the set tools. A file that cannot be created or written is reported on standard
// error and nothing more is written to it; the tool goes on with its other output.
class Salida {
  public:
    // Opens `ruta` as an output of `llamada` (apart when it is one of the call's inputs or outputs).
    Salida(const std::string& ruta, quarn::ArchivosLlamada& llamada) {
        if (!archivo_.open(ruta, llamada)) reportarError({archivo_.error()});
    }
    void escribir(std::string_view texto) {
        if (archivo_.isOpen()) archivo_.write(texto);
    }
    // The file itself; writes to it are ignored (and reported at close) when it could not be created.
    quarn::TextWriter& archivo() { return archivo_; }
    // Closes the file; true when it was written whole.
    bool cerrar() {
        if (!archivo_.isOpen()) return false;
        if (archivo_.close()) return true;
        reportarError({archivo_.error()});
        return false;
    }

  private:
    quarn::TextWriter archivo_;
};

// The files of one set tool call: its two inputs, resolved before they are read and noted so that an
// output that is one of them is written apart.
struct ArchivosComparacion {
    ArchivosComparacion(const std::string& primero, const std::string& segundo) {
        llamada.agregarEntrada(primero);
        llamada.agregarEntrada(segundo);
    }
    quarn::ArchivosLlamada llamada;
};

// A file read as a line list (where the call `llamada` resolved it, when given). What reading it prints (the
// missing-file message, or a read error and the number of lines) waits for informar(), so that both files of
// a comparison report in the order their lists are named even though the second one is read first.
class ArchivoLista {
  public:
    explicit ArchivoLista(const char* ruta, const quarn::ArchivosLlamada* llamada = nullptr)
        : abierto_(entrada_.open(ruta, llamada)),
          ausente_(!abierto_ &&
                   !quarn::identidadEnDisco(llamada != nullptr ? llamada->lectura(ruta) : ruta)) {}
    // Hands every element of the line list to `usar`; nothing when the file could not be opened.
    template <class Usar>
    void recorrer(Usar&& usar) {
        if (!abierto_) return;
        quarn::recorrerLista(entrada_, quarn::FinLista::kCadaLinea, [&](std::string_view linea) {
            ++lineas_;
            usar(linea);
        });
    }
    // Adds every element of the line list to `conteo`.
    void contar(quarn::ConteoLineas& conteo) {
        if (abierto_) lineas_ += quarn::contarLista(entrada_, quarn::FinLista::kCadaLinea, conteo);
    }
    // Takes every element of the line list from `conteo`; those that find none go to `faltantes`.
    void tomar(quarn::ConteoLineas& conteo, quarn::ConteoLineas& faltantes) {
        if (abierto_) lineas_ += quarn::tomarLista(entrada_, quarn::FinLista::kCadaLinea, conteo, &faltantes);
    }
    // True when the file was opened and read without a failure.
    bool leido() const { return abierto_ && !entrada_.failed(); }
    // True when it was read whole, or when no regular file stands at its path: its empty line list then
    // leaves nothing of it unread.
    bool leidoOAusente() const { return leido() || ausente_; }
    void informar() const {
        if (!abierto_) return imprimirArchivoNoEncontrado();
        if (entrada_.failed()) reportarError({entrada_.error()});
        imprimirNumeroLineas(lineas_);
    }

  private:
    quarn::TextReader entrada_;
    bool abierto_;
    bool ausente_;
    long long lineas_ = 0;
};

// Two line files compared as multisets: the second one's lines counted (those the first one also
// holds are taken), and the first one's lines that the second lacks, counted too. Prints what reading
// them prints. Both are read where the call `llamada` resolved them.
struct Comparacion {
    Comparacion(const std::string& primero, const std::string& segundoRuta,
                const quarn::ArchivosLlamada& llamada)
        : segundo(quarn::bytesDeArchivo(llamada.lectura(segundoRuta))),
          soloPrimero(quarn::bytesDeArchivo(llamada.lectura(primero))) {
        ArchivoLista a(primero.c_str(), &llamada);
        ArchivoLista b(segundoRuta.c_str(), &llamada);
        b.contar(segundo);
        a.tomar(segundo, soloPrimero);
        a.informar();
        b.informar();
        leidos = a.leido() && b.leido();
        sinPerdida = a.leidoOAusente() && b.leidoOAusente();
    }
    quarn::ConteoLineas segundo;
    quarn::ConteoLineas soloPrimero;
    bool leidos = false;      // both files opened and read whole
    bool sinPerdida = false;  // each file read whole or missing: no line of a file was left unread
};

}  // namespace

std::vector<std::string> cortarArchivo(const std::string& rutaCarpeta, const std::string& archivo,
                                       int cantCorte) {
    std::vector<std::string> partes;
    if (cantCorte <= 0) return partes;  // no part could hold a line
    const std::string base = rutaCarpeta + archivo;
    // A part that is the input itself is written apart, and put in place once the input is closed.
    quarn::ArchivosLlamada llamada;
    llamada.agregarEntrada(base);
    quarn::TextWriter parte;
    auto abrirSiguiente = [&] {
        partes.push_back(base + "." + std::to_string(partes.size() + 1));
        if (parte.open(partes.back(), llamada)) return true;
        reportarError({parte.error()});
        return false;
    };
    auto cerrar = [&] {
        if (parte.close()) return true;
        reportarError({parte.error()});
        return false;
    };
    // Part 1 exists before the input is opened, even when the input turns out to be missing.
    if (!abrirSiguiente()) return {};
    quarn::TextReader entrada;
    if (!entrada.open(base, llamada)) {
        imprimirArchivoNoEncontrado();
        cerrar();
        return {};
    }
    std::string linea;
    bool conSalto = false;
    long long copiadas = 0;
    while (entrada.readLine(linea, &conSalto)) {
        parte.write(linea);
        if (conSalto) parte.write("\n");
        // A full part is closed at once, so an input that fills its last part ends with an empty one.
        if (++copiadas % cantCorte == 0 && !(cerrar() && abrirSiguiente())) return {};
    }
    if (entrada.failed()) {
        reportarError({entrada.error()});
        cerrar();
        return {};
    }
    entrada.close();
    if (!cerrar() || !colocarSalidas(llamada, true)) return {};
    return partes;
}

int contarFilas(const std::string& ruta) {
    quarn::TextReader entrada;
    if (!entrada.open(ruta)) {
        imprimirArchivoNoEncontrado();
        return -1;
    }
    std::string linea;
    int filas = 0;
    while (entrada.readLine(linea)) ++filas;
    if (entrada.failed()) {
        reportarError({entrada.error()});
        return -1;
    }
    imprimir("Numero de Lineas en " + ruta + ": " + std::to_string(filas) + "\n");
    return filas;
}

std::vector<std::string> llenarLista(const char* ruta) {
    std::vector<std::string> lista;
    ArchivoLista archivo(ruta);
    archivo.recorrer([&lista](std::string_view linea) { lista.emplace_back(linea); });
    archivo.informar();
    return lista;
}

void diff(const std::string& s1, const std::string& s2, const std::string& s3) {
    // Only the lines the second file lacks are kept: its count is gone before they are sorted. A missing
    // file is an empty list, so the difference is placed as it is written where it stands (a missing
    // second file gives the first file's lines); a file that could not be read whole places nothing.
    ArchivosComparacion archivos(s1, s2);
    bool sinPerdida = false;
    const quarn::ConteoLineas soloPrimero = [&] {
        Comparacion c(s1, s2, archivos.llamada);
        sinPerdida = c.sinPerdida;
        return std::move(c.soloPrimero);
    }();
    Salida salida(s3, archivos.llamada);
    quarn::escribirLineas(salida.archivo(), soloPrimero.restantes());
    const bool escrita = salida.cerrar();
    colocarSalidas(archivos.llamada, sinPerdida && escrita);
}

std::string lineaComparacionCorta(std::string_view linea, long long numero) {
    std::vector<std::string_view> campos;
    splitVistas(linea, '|', campos);
    // Field n of the common line, counted from 1; one it lacks is the empty text.
    auto campo = [&](size_t n) { return n <= campos.size() ? campos[n - 1] : std::string_view{}; };
    std::string s;
    s.reserve(linea.size() + 64);
    auto agregar = [&s](std::string_view valor) {
        s += valor;
        s += '|';
    };
    agregar(campo(1));
    agregar(campo(3));
    agregar(quarn::getCodCar(campo(1), campo(7), campo(8), campo(9)));
    agregar(NUM_TICKET);
    agregar(std::to_string(numero));
    agregar(campo(2));
    agregar(campo(7));
    agregar(campo(8));
    agregar(campo(9));
    agregar(campo(5));
    agregar(campo(6));
    for (size_t n = 10; n <= 27; ++n) agregar(campo(n));
    agregar(campo(28).empty() ? std::string_view("0") : campo(28));
    s += campo(33);
    s += "|1|0|0||0||0|";
    return s;
}

void interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                  const std::string& ticket) {
    const std::string rutaTxt = s13 + ".txt";
    NUM_TICKET = ticket;  // before anything is read, and kept after the call
    ArchivosComparacion archivos(s11, s12);
    const Comparacion c(s11, s12, archivos.llamada);
    const quarn::LineasRepetidas comunes = c.segundo.tomadas();
    if (!declararSalidas(archivos.llamada, {s13, rutaTxt})) return;
    Salida cortas(s13, archivos.llamada);
    Salida planas(rutaTxt, archivos.llamada);
    long long numero = 1;
    for (const quarn::LineaRepetida& linea : comunes) {
        for (uint64_t i = 0; i < linea.veces; ++i) {
            planas.escribir(linea.texto);
            planas.escribir("\n");
            cortas.escribir(lineaComparacionCorta(linea.texto, numero));
            cortas.escribir("\n");
            ++numero;
        }
    }
    const bool planasEscritas = planas.cerrar();
    const bool cortasEscritas = cortas.cerrar();
    colocarSalidas(archivos.llamada, c.leidos && planasEscritas && cortasEscritas);
}

void compararArchivos(const std::string& s1, const std::string& s2, const std::string& s3,
                      const std::string& s4) {
    imprimir("s1" + s1 + "\ns2" + s2 + "\ns3" + s3 + "\ns4" + s4 + "\n");
    ArchivosComparacion archivos(s1, s2);
    const Comparacion c(s1, s2, archivos.llamada);
    const quarn::LineasRepetidas soloA = c.soloPrimero.restantes();
    const quarn::LineasRepetidas soloB = c.segundo.restantes();
    const quarn::LineasRepetidas comunes = c.segundo.tomadas();
    imprimir("finalizado");
    if (!declararSalidas(archivos.llamada, {s3, s4})) return;
    Salida diferencias(s3, archivos.llamada);
    Salida iguales(s4, archivos.llamada);
    imprimir("\nInicia Proceso de comparacion: ");
    quarn::escribirLineas(diferencias.archivo(), soloA, "-");
    quarn::escribirLineas(diferencias.archivo(), soloB, "+");
    quarn::escribirLineas(iguales.archivo(), comunes);
    imprimir("finalizado");
    const bool diferenciasEscritas = diferencias.cerrar();
    const bool igualesEscritas = iguales.cerrar();
    colocarSalidas(archivos.llamada, c.leidos && diferenciasEscritas && igualesEscritas);
}

}  // namespace quarn::jni

// The library's lines on the host process's standard output and its error messages. Everything goes
// through C stdio, which the Java host shares; numbers are written without the process locale.
#pragma once

#include <initializer_list>
#include <string_view>

namespace quarn::jni {

// Writes `texto` to standard output exactly as it is.
void imprimir(std::string_view texto);

// "Error: No se encontr el archivo." and a line end: a line file that cannot be opened.
void imprimirArchivoNoEncontrado();

// "\nNumero de lineas del: " + n + "\n": the count of a line list or of a validation run.
void imprimirNumeroLineas(long long n);

// Writes "Error: ", the parts of the message in order and a line end to standard error, as one line
// that no other thread's report splits: a failure the host has no other way to see. Allocates nothing,
// so it may report a lack of memory.
void reportarError(std::initializer_list<std::string_view> partes) noexcept;

// Pushes what was written to standard output to the host before a native method returns.
void vaciarSalida();

}  // namespace quarn::jni

// Runs a program in a child process, for the tests that drive the built program or a JVM from outside:
// its standard streams go to files, and the test reads back what it printed and the status it ended with.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The limits every child runs under unless its test sets its own. A child that breaks its program's
// guard may write or run without end; these end it, and its test fails alone, before it fills the disk
// or holds the suite. Both stand far above what a test's child needs: every child of the command-line
// and library tests writes files of less than 16 MiB (but one, which sets its own limit), and the
// slowest takes a few seconds here, some times that under the sanitizers or wine.
constexpr unsigned long kLimiteArchivoHijo = 256UL << 20;  // bytes
constexpr unsigned kSegundosHijo = 300;

// How one child process is started.
struct Lanzamiento {
    std::vector<std::string> argv;                             // the program's path, then its arguments
    std::filesystem::path carpeta;                             // its working folder; empty: the test's own
    std::string salida = "/dev/null";                          // the file that takes its standard output
    std::string error = "/dev/null";                           // the file that takes its standard error
    std::vector<std::pair<std::string, std::string>> entorno;  // variables set for it, over the test's own
    unsigned long limiteMemoria = 0;                           // its address-space limit in bytes; 0: none
    // The size, in bytes, past which it may not write a file (its standard streams' included); a write
    // past it ends the child with SIGXFSZ. 0: none. Set as the child's soft limit; a lower hard limit
    // that the test runs under is kept and holds instead.
    unsigned long limiteArchivo = kLimiteArchivoHijo;
    unsigned segundos = kSegundosHijo;  // an alarm that ends it then (SIGALRM); 0: none
    std::vector<int> senalesIgnoradas;  // signals ignored from its start (as by a shell)
};

// What one run left on its standard streams and its exit status (0..255; -1 when a signal ended it).
struct Salida {
    std::string out;
    std::string err;
    int estado = -1;
};

// Starts the child `l` describes and returns its process id, or -1 when no process could be made. A
// child that cannot be set up as described, or whose program cannot be run, ends with status 127.
pid_t lanzarProceso(const Lanzamiento& l);

// Waits for the child `pid` to end and returns its exit status (0..255); -1, with a test failure
// recorded, when it could not be waited for or a signal ended it (the failure names a limit it met).
int esperarProceso(pid_t pid);

// Runs `l` to its end and returns what it wrote to `l.salida` and `l.error` and its exit status.
Salida ejecutarProceso(const Lanzamiento& l);

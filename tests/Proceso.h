// Runs a program in a child process, for the tests that drive the built program or a JVM from outside:
// its standard streams go to files, and the test reads back what it printed and the status it ended with.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// How one child process is started.
struct Lanzamiento {
    std::vector<std::string> argv;                             // the program's path, then its arguments
    std::filesystem::path carpeta;                             // its working folder; empty: the test's own
    std::string salida = "/dev/null";                          // the file that takes its standard output
    std::string error = "/dev/null";                           // the file that takes its standard error
    std::vector<std::pair<std::string, std::string>> entorno;  // variables set for it, over the test's own
    unsigned long limiteMemoria = 0;                           // its address-space limit in bytes; 0: none
    unsigned segundos = 0;                                     // an alarm that ends it then; 0: none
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
// recorded, when it could not be waited for or a signal ended it.
int esperarProceso(pid_t pid);

// Runs `l` to its end and returns what it wrote to `l.salida` and `l.error` and its exit status.
Salida ejecutarProceso(const Lanzamiento& l);

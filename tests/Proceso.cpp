#include "Proceso.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "TempDir.h"

extern char** environ;

namespace {

// The test's environment with the variables of `cambios` set over it, as "NAME=value" texts.
std::vector<std::string> entornoDelHijo(const std::vector<std::pair<std::string, std::string>>& cambios) {
    std::vector<std::string> entorno;
    for (char** v = environ; *v != nullptr; ++v) {
        bool cambiada = false;
        for (const auto& [nombre, valor] : cambios)
            cambiada = cambiada || std::strncmp(*v, (nombre + "=").c_str(), nombre.size() + 1) == 0;
        if (!cambiada) entorno.emplace_back(*v);
    }
    for (const auto& [nombre, valor] : cambios) entorno.push_back(nombre + "=" + valor);
    return entorno;
}

// Pointers to the texts of `textos`, closed by a null pointer, as execve takes them.
std::vector<char*> punteros(std::vector<std::string>& textos) {
    std::vector<char*> r;
    for (std::string& t : textos) r.push_back(t.data());
    r.push_back(nullptr);
    return r;
}

// In the child: redirects the streams, sets the limits and the folder, and runs the program. Only
// calls that are safe between fork and exec; never returns.
[[noreturn]] void ejecutarEnHijo(const Lanzamiento& l, char* const* argv, char* const* envp) {
    const int out = open(l.salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(l.error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    if (!l.carpeta.empty() && chdir(l.carpeta.c_str()) != 0) _exit(127);
    if (l.limiteMemoria != 0) {
        const rlimit limite{l.limiteMemoria, l.limiteMemoria};
        if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(127);
    }
    if (l.limiteArchivo != 0) {
        // The soft limit only, and never above the hard one: a hard limit lower than the test's stays
        // and is the limit (a process may not raise it), and the child may still raise its soft one.
        rlimit limite{};
        if (getrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(127);
        limite.rlim_cur = std::min<rlim_t>(l.limiteArchivo, limite.rlim_max);
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(127);
    }
    for (const int senal : l.senalesIgnoradas) signal(senal, SIG_IGN);
    if (l.segundos != 0) alarm(l.segundos);
    execve(argv[0], argv, envp);
    _exit(127);
}

// How the signal `senal` that ended a child reads in a test failure: its number and name, and the
// limit it stands for when it is one that lanzarProceso sets.
std::string porSenal(int senal) {
    std::string texto = "signal " + std::to_string(senal) + " (" + strsignal(senal) + ")";
    if (senal == SIGXFSZ) texto += ": it wrote a file past its file-size limit (Lanzamiento::limiteArchivo)";
    if (senal == SIGALRM) texto += ": it ran past its time limit (Lanzamiento::segundos)";
    return texto;
}

}  // namespace

pid_t lanzarProceso(const Lanzamiento& l) {
    // Everything the child needs is built before the fork: between fork and exec it only calls the
    // system.
    std::vector<std::string> args = l.argv;
    std::vector<std::string> entorno = entornoDelHijo(l.entorno);
    const std::vector<char*> argv = punteros(args);
    const std::vector<char*> envp = punteros(entorno);
    const pid_t pid = fork();
    if (pid == 0) ejecutarEnHijo(l, argv.data(), envp.data());
    EXPECT_GT(pid, 0) << "fork: " << std::strerror(errno);
    return pid;
}

int esperarProceso(pid_t pid) {
    int estado = 0;
    if (pid <= 0 || waitpid(pid, &estado, 0) != pid) {
        ADD_FAILURE() << "could not wait for process " << pid;
        return -1;
    }
    if (!WIFEXITED(estado)) {
        ADD_FAILURE() << "the process did not exit normally"
                      << (WIFSIGNALED(estado) ? ": " + porSenal(WTERMSIG(estado)) : "");
        return -1;
    }
    return WEXITSTATUS(estado);
}

Salida ejecutarProceso(const Lanzamiento& l) {
    Salida s;
    s.estado = esperarProceso(lanzarProceso(l));
    s.out = TempDir::readBytes(l.salida);
    s.err = TempDir::readBytes(l.error);
    return s;
}

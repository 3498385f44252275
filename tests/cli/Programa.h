// Runs the built appQuarnC as a user would: in a working folder of its own, with its standard streams
// captured and its exit status read as the shell sees it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TempDir.h"

struct Ejecucion {
    int estado = -1;  // the exit status as the shell sees it (255 for -1); -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs `programa` with `args` in the folder `trabajo`, stdin closed; stdout and stderr are captured
// through files in `trabajo`'s parent.
inline Ejecucion ejecutarPrograma(const std::string& programa, const std::string& trabajo,
                                  const std::vector<std::string>& args) {
    const std::string rutaOut = trabajo + "/../stdout.txt";
    const std::string rutaErr = trabajo + "/../stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(rutaOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(rutaErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nul = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || nul < 0 || chdir(trabajo.c_str()) != 0) _exit(126);
        dup2(nul, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(programa.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programa.c_str(), argv.data());
        _exit(127);
    }
    Ejecucion e;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) e.estado = WEXITSTATUS(status);
    e.out = TempDir::readBytes(rutaOut);
    e.err = TempDir::readBytes(rutaErr);
    return e;
}

// Paths resolved the way a call resolves them once, at its start: the folder part made canonical (its
// links followed, made absolute) and the last component's symbolic links followed relative to that
// folder. Each folder text is resolved once and remembered, so a call that names thousands of files in
// one folder resolves the folder once, and a folder link retargeted afterwards changes nothing the
// call resolves later.
#pragma once

#include <string>
#include <unordered_map>

namespace quarn {

// Not thread-safe: its owner serialises the calls.
class ResolucionRutas {
  public:
    // The path of the file that `ruta` names once its symbolic links are followed, its folder absolute
    // and canonical: the same text for every spelling of one file, whether or not it exists yet (a
    // link that leads to no file gives the path the file would be created at). `ruta` itself when its
    // folder cannot be resolved (a folder that does not exist), and for the empty text. On Windows,
    // the full path of `ruta`.
    std::string resolver(const std::string& ruta);

  private:
    // The canonical form of the folder text `carpeta`, resolved the first time it is met; empty when
    // it cannot be resolved (not cached, so that a folder made later is found).
    const std::string& carpetaCanonica(const std::string& carpeta);

    std::unordered_map<std::string, std::string> carpetas_;  // folder text -> canonical folder
};

// Whether two final paths (ResolucionRutas::resolver) name one file: the text itself, except on
// Windows, whose file names do not tell case apart. The text to compare.
std::string claveRuta(const std::string& rutaResuelta);

#ifndef _WIN32
// The folder `carpeta` made absolute and canonical, its links followed; empty when it cannot be
// resolved (it does not exist, say). Resolves anew on every call.
std::string carpetaReal(const std::string& carpeta);
#endif

// The folder part of the path `ruta`: everything up to and including its last separator ('/'; on
// Windows '\\' and a drive's ':' too); empty for a bare name.
std::string carpetaDe(const std::string& ruta);

}  // namespace quarn

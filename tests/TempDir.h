// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class TempDir {
  public:
    TempDir() {
#ifdef _WIN32
        // No mkdtemp here: random names, until one is a folder that did not exist.
        std::random_device azar;
        do {
            path_ = std::filesystem::temp_directory_path() / ("quarn-" + std::to_string(azar()));
        } while (!std::filesystem::create_directory(path_));
#else
        std::string tmpl = (std::filesystem::temp_directory_path() / "quarn-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
#endif
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const {
        return path_;
    }
    std::string file(const std::string& name) const {
        return (path_ / name).string();
    }

    // Writes `bytes` exactly as given to `name` and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
        return file(name);
    }
    // The exact bytes of `name`.
    std::string read(const std::string& name) const {
        return readBytes(file(name));
    }
    static std::string readBytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        // In blocks: a character at a time costs seconds per large file in the sanitizer build.
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        return bytes.str();
    }

  private:
    std::filesystem::path path_;
};

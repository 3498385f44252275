// A compiled regular expression applied only as a whole-text match.
#pragma once

#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace quarn {

// Compiled once (anchored at both ends, "$" only at the very end, "." matching neither CR nor LF, JIT
// when available) and matched from any number of threads at once.
class Regex {
  public:
    // Compiles `pattern`. An invalid pattern makes a Regex that matches nothing (see valid()).
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&&) = delete;

    // True when the whole of `subject` matches. Thread-safe.
    bool matches(std::string_view subject) const;
    bool valid() const { return code_ != nullptr; }
    const std::string& pattern() const { return pattern_; }

  private:
    std::string pattern_;
    pcre2_real_code_8* code_ = nullptr;
    bool jit_ = false;
};

// The per-thread scratch state of matching (match data, JIT stack, the compiled patterns of
// coincideCacheado), owned by the code that runs the thread: a worker or a call declares one for its
// duration, and matching on that thread reuses it. Not thread-local objects, whose destructors some
// runtimes run after the thread's storage is gone. Without one, each match makes its own state.
class AmbitoCoincidencia {
  public:
    AmbitoCoincidencia();
    ~AmbitoCoincidencia();
    AmbitoCoincidencia(const AmbitoCoincidencia&) = delete;
    AmbitoCoincidencia& operator=(const AmbitoCoincidencia&) = delete;

    struct Estado;

  private:
    Estado* estado_;
    Estado* anterior_;
};

// True when the whole of `texto` matches `patron`, compiled once per AmbitoCoincidencia of the thread
// (once per call without one).
bool coincideCacheado(std::string_view patron, std::string_view texto);

}  // namespace quarn

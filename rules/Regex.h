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

}  // namespace quarn

#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/Regex.h"

#include <pcre2.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quarn {

// Match data and JIT stack are per thread, so one compiled pattern serves every thread without locks.
struct AmbitoCoincidencia::Estado {
    pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    // Keyed by the pattern text itself, so a cached pattern is the one a fresh compile would give.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Regex>, Hash, std::equal_to<>> compilados;

    Estado() {
        if (context && stack) pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~Estado() {
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
        pcre2_match_data_free(data);
    }
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;
};

namespace {
// The scope in force on this thread: a plain pointer, which needs no destructor at thread exit.
thread_local AmbitoCoincidencia::Estado* estadoDelHilo = nullptr;
}  // namespace

AmbitoCoincidencia::AmbitoCoincidencia() : estado_(new Estado), anterior_(estadoDelHilo) {
    estadoDelHilo = estado_;
}

AmbitoCoincidencia::~AmbitoCoincidencia() {
    estadoDelHilo = anterior_;
    delete estado_;
}

bool coincideCacheado(std::string_view patron, std::string_view texto) {
    if (estadoDelHilo == nullptr) {
        AmbitoCoincidencia ambito;
        return coincideCacheado(patron, texto);
    }
    auto& compilados = estadoDelHilo->compilados;
    auto it = compilados.find(patron);
    if (it == compilados.end()) {
        it = compilados.emplace(std::string(patron), std::make_unique<Regex>(patron)).first;
    }
    return it->second->matches(texto);
}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    // ECMAScript's "." excludes CR as well as LF.
    if (cc) pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    int err = 0;
    PCRE2_SIZE offset = 0;
    // Anchoring at compile time keeps JIT usable; at match time it would silently disable it.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                          PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_DOLLAR_ENDONLY, &err, &offset, cc);
    pcre2_compile_context_free(cc);
    if (code_ != nullptr) jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
}

Regex::~Regex() {
    pcre2_code_free(code_);
}

Regex::Regex(Regex&& other) noexcept
    : pattern_(std::move(other.pattern_)), code_(other.code_), jit_(other.jit_) {
    other.code_ = nullptr;
}

namespace {
// Runs `code` over the whole of `subject` with the given match data and context (null: JIT on the
// machine stack); >= 0 when it matched.
int ejecutar(const pcre2_code* code, bool jit, std::string_view subject, pcre2_match_data* data,
             pcre2_match_context* context) {
    auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The JIT entry skips pcre2_match's option and subject checks, which cost more than the match
    // itself on the short fields of a row; the patterns are not UTF, so there is nothing to check.
    int rc = jit ? pcre2_jit_match(code, s, subject.size(), 0, 0, data, context)
                 : pcre2_match(code, s, subject.size(), 0, 0, data, context);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT && jit) {
        // Deep backtracking on a huge subject: the interpreter keeps its frames on the heap.
        rc = pcre2_match(code, s, subject.size(), 0, PCRE2_NO_JIT, data, nullptr);
    }
    return rc;
}
}  // namespace

bool Regex::matches(std::string_view subject) const {
    if (code_ == nullptr) return false;
    if (estadoDelHilo == nullptr) {
        // No scope on this thread: match data for this match only, and no JIT stack of its own.
        pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
        if (data == nullptr) return false;
        int rc = ejecutar(code_, jit_, subject, data, nullptr);
        pcre2_match_data_free(data);
        return rc >= 0;
    }
    AmbitoCoincidencia::Estado& st = *estadoDelHilo;
    if (st.data == nullptr) return false;
    return ejecutar(code_, jit_, subject, st.data, st.context) >= 0;
}

}  // namespace quarn

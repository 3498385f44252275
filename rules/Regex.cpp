#define PCRE2_CODE_UNIT_WIDTH 8
#include "rules/Regex.h"

#include <pcre2.h>

namespace quarn {

namespace {
// Match data and JIT stack are per thread, so one compiled pattern serves every thread without locks.
struct ThreadMatchState {
    pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    ThreadMatchState() {
        if (context && stack) pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~ThreadMatchState() {
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
        pcre2_match_data_free(data);
    }
};

ThreadMatchState& threadState() {
    thread_local ThreadMatchState state;
    return state;
}
}  // namespace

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

bool Regex::matches(std::string_view subject) const {
    if (code_ == nullptr) return false;
    ThreadMatchState& st = threadState();
    if (st.data == nullptr) return false;
    auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The JIT entry skips pcre2_match's option and subject checks, which cost more than the match
    // itself on the short fields of a row; the patterns are not UTF, so there is nothing to check.
    int rc = jit_ ? pcre2_jit_match(code_, s, subject.size(), 0, 0, st.data, st.context)
                  : pcre2_match(code_, s, subject.size(), 0, 0, st.data, st.context);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT && jit_) {
        // Deep backtracking on a huge subject: the interpreter keeps its frames on the heap.
        rc = pcre2_match(code_, s, subject.size(), 0, PCRE2_NO_JIT, st.data, nullptr);
    }
    return rc >= 0;
}

}  // namespace quarn

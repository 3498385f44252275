/*
 * Checks that quarn::Regex matches a pattern against the whole subject, anchored even without
 * anchors, handles lookahead, and keeps "." off CR and LF. A pattern that fails to compile reports
 * valid() false and matches nothing. Megabyte subjects must get an answer without crashing, and
 * one compiled Regex is shared by four threads.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Regex.h"

using quarn::Regex;

TEST(Regex, WholeTextMatch) {
    struct {
        const char* pattern;
        const char* subject;
        bool ok;
    } cases[] = {
        {"^[0-9]{4}$", "1234", true},
        {"^[0-9]{4}$", "1234\n", false},  // "$" only at the very end
        {"^[0-9]{4}$", "12345", false},
        {"[0-9]{4}", "a1234", false},  // anchored even without anchors
        {"^1|2|5$", "1", true},
        {"^1|2|5$", "2", true},
        {"^1|2|5$", "5", true},
        {"^1|2|5$", "12", false},
        {"^1|2|5$", "3", false},
        {"^1|2|5$", "", false},
        {"^(?!0{4})[0-9]{4}$", "0000", false},  // lookahead
        {"^(?!0{4})[0-9]{4}$", "0001", true},
        {"^(?!F{1,20})[A-Z0-9]{1,20}$", "F001", false},
        {"^(?!F{1,20})[A-Z0-9]{1,20}$", "E001", true},
        {"^[\\s\\S]*$", "a\r\nb", true},
        {"^.*$", "a\rb", false},  // "." matches neither CR nor LF
        {"^[a-zA-Z0-9]*$", "", true},
    };
    for (const auto& c : cases) {
        Regex re(c.pattern);
        ASSERT_TRUE(re.valid()) << c.pattern;
        // PrintToString escapes the CR and LF in subjects so failures show them.
        EXPECT_EQ(re.matches(c.subject), c.ok) << c.pattern << " on " << testing::PrintToString(c.subject);
    }
}

TEST(Regex, InvalidPatternMatchesNothing) {
    Regex re("([");
    EXPECT_FALSE(re.valid());
    EXPECT_FALSE(re.matches(""));
    EXPECT_FALSE(re.matches("(["));
}

TEST(Regex, HugeSubjectDoesNotCrash) {
    std::string big(1024 * 1024, 'a');
    EXPECT_TRUE(Regex("^[\\s\\S]*$").matches(big));
    EXPECT_TRUE(Regex("^(a|b)*$").matches(big));
    // The subject is a million characters, far past the bound of 200, so the match must fail.
    EXPECT_FALSE(Regex("^[^|\\/]{0,200}$").matches(big));
    EXPECT_FALSE(Regex("^(a|b)*c$").matches(big));
}

TEST(Regex, SharedAcrossThreads) {
    Regex re("^[0-9]{4}$|E001|^F[A-Z0-9]{3}$");
    std::vector<std::thread> threads;
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread counts only in its own bad[t], so no counter is shared. "F0A1" must match
        // the last alternative, while lowercase "f001" matches none.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                if (!re.matches("F0A1") || re.matches("f001")) ++bad[t];
            }
        });
    }
    // Joining before the check makes every count final.
    for (auto& th : threads) th.join();
    for (int b : bad) EXPECT_EQ(b, 0);
}

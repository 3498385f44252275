#include <gtest/gtest.h>

#include "jni/UtilitariosJni.h"

using namespace validadorquarn;

TEST(UtilitariosJni, Split) {
    using Lista = std::vector<std::string>;
    struct {
        std::string in;
        char sep;
        Lista out;
    } cases[] = {
        {"", '|', {""}},        {"|", '|', {"", ""}},
        {"abc", '|', {"abc"}},  {"a||b", '|', {"a", "", "b"}},
        {"a|", '|', {"a", ""}}, {"2023-01-05", '-', {"2023", "01", "05"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.in, c.sep), c.out) << c.in;
}

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The game's workers never stop, so static destructors must not run under them.
    std::fflush(nullptr);
    std::_Exit(result);
}

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kAloneVariable[] = "TIDELORN_TEST_ALONE";

// The names of the tests that the command line selects, found as gtest finds them when it lists them.
std::vector<std::string> selectedTests() {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDOUT_FILENO);
    GTEST_FLAG_SET(list_tests, true);
    [[maybe_unused]] const int listed = RUN_ALL_TESTS();
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    close(nowhere);

    std::vector<std::string> names;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *unit.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            const testing::TestInfo& info = *tests.GetTestInfo(test);
            if (info.should_run()) names.push_back(std::string(tests.name()) + "." + info.name());
        }
    }
    return names;
}

// The game keeps its state in singletons, so each test runs in a process of its own, whether ctest runs it or the
// program runs several; then it sums them up.
int runEachAlone(const std::vector<std::string>& names, std::vector<char*> arguments) {
    setenv(kAloneVariable, "1", 1);
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        std::string filter = "--gtest_filter=" + name;
        std::vector<char*> own = arguments;
        own.push_back(filter.data());
        own.push_back(nullptr);
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, own.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed.push_back(name);
        }
    }
    if (names.size() > 1) {
        std::printf("\n%zu tests, each in a process of its own: %zu failed\n", names.size(), failed.size());
        for (const std::string& name : failed) std::printf("  FAILED %s\n", name.c_str());
    }
    return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<char*> arguments(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    if (std::getenv(kAloneVariable) || GTEST_FLAG_GET(list_tests)) {
        result = RUN_ALL_TESTS();
    } else {
        result = runEachAlone(selectedTests(), arguments);
    }
    // The game's workers never stop, so static destructors must not run under them.
    std::fflush(nullptr);
    std::_Exit(result);
}

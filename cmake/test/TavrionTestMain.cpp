// main() of a library's test program: `PROGRAM tst_name [Qt Test options]`
// runs one test class, so that CTest still gives every class its own process.
#include "TavrionTestPrelude.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace TavrionTest {

// Filled while the program's sources initialise, before main() runs.
static std::map<std::string, Run> &tests()
{
    static std::map<std::string, Run> registered;
    return registered;
}

bool add(const char *sourceFile, Run run)
{
    std::string name(sourceFile);
    name.erase(0, name.find_last_of('/') + 1);
    name.erase(name.find('.'));
    tests()[name] = run;
    return true;
}

}

int main(int argc, char **argv)
{
    // The tests read the demo office and their own files from the source
    // folder: without it they would fail far from the cause, or worse.
    const char *sourceDir = std::getenv("TAVRION_SOURCE_DIR");
    if (!sourceDir || !*sourceDir) {
        std::fprintf(stderr,
                     "%s: TAVRION_SOURCE_DIR is not set; it names the source folder that the tests read the demo "
                     "office and their files from (ctest sets it: run the tests through ctest)\n",
                     argv[0]);
        return 1;
    }
    const auto &tests = TavrionTest::tests();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
        for (const auto &[name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}

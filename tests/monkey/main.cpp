// The test program. Started with --write-until-killed FOLDER FD it is instead the writer that the kill test starts,
// kills and starts again (kill_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace airport::monkey {
[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, int out);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--write-until-killed") {
        airport::monkey::writeUntilKilled(argv[2], std::atoi(argv[3]));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
// Stand-ins for the Java side and the navigator in the popup and frame tests. Java calls are recorded by the shell
// itself ("java" events); the navigator's destinations are recorded as "navigator" events and replace nothing; the
// connectivity check answers what the test says.

#include "shell/admob_helper.h"

namespace airport::testing {

// What the Java side answers to the connectivity check.
inline bool online = false;

class TestJavaSide : public JavaSide {
public:
    void call(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    bool ask(const std::string& method, const std::string&) override { return method == "isConnected" && online; }
};

}  // namespace airport::testing

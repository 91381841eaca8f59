#pragma once
// What every harness that plays the game in a test shares: a persistent store that keeps its keys in memory, so that
// a test can read, damage or keep them across a restart, and the middle of a node on the screen, where a finger taps.

#include <optional>
#include <string>

#include "engine/node.h"
#include "engine/services.h"

namespace airport::testing {

class MemoryStore : public engine::StoreFile {
public:
    std::optional<std::string> read() override { return bytes; }
    bool write(const std::string& written) override {
        bytes = written;
        return true;
    }
    void setAside() override { bytes.reset(); }
    std::optional<std::string> bytes;
};

inline engine::Point centreOf(const engine::Node& node) { return node.toWorld(node.centre()); }

}  // namespace airport::testing

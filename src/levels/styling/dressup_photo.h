#pragma once
// The photo of the styling road: one picture in the game's writable folder. The dress-up camera writes it, the photo
// screen shows it in a frame and writes the framed picture over it, and the Java side saves or shares it from there.

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace airport::photo {

inline constexpr const char* kFileName = "RenderedImage.jpg";

// The photo's full path in the writable folder.
std::string path();
bool exists();

// Draws the nodes, each with its children as they stand now and in the given order, over a picture of the visible
// area in whole points, and writes it as the photo in one step. False, after a log line, when it cannot be drawn or
// written; the file then holds what it held before.
bool write(const std::vector<engine::Node*>& nodes);
// Takes the photo away, so that an earlier one is not taken for a shot that failed.
void discard();

}  // namespace airport::photo

#pragma once
// The persistent keys: settings, unlocks and the like. Reads come from memory; every write saves the whole set in one
// step, so a kill at any instant leaves the old or the new content. A damaged file is set aside and the game starts
// as on its first run; a file that cannot be written is logged once and the game plays on.

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "services.h"

namespace engine {

class Store {
public:
    explicit Store(StoreFile* file);

    bool getBool(const std::string& key, bool otherwise = false) const;
    int getInt(const std::string& key, int otherwise = 0) const;
    std::string getString(const std::string& key, const std::string& otherwise = {}) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    using Value = std::variant<bool, int, std::string>;
    const std::map<std::string, Value>& all() const { return values_; }

    // Runs `sets` and saves what it set in one write at the end: keys that belong together (the first run's) cost one
    // write, and a kill leaves all of them or none. Within it, another together() leaves the saving to the outer one.
    void together(const std::function<void()>& sets);

private:
    void set(const std::string& key, Value value);
    void load();
    void save();

    StoreFile* file_;
    std::map<std::string, Value> values_;
    bool failed_ = false;
    int together_ = 0;      // how deep in together() calls
    bool unsaved_ = false;  // something was set in them
};

}  // namespace engine

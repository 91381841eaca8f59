/*
 * Keeps typed values in a map in memory and mirrors the whole map to a JSON object through a
 * StoreFile. The constructor loads once; after that the getters read only the map. The setters
 * meet in set(), which saves at once, or inside together() only marks the map unsaved and leaves
 * one save to the outermost call. Without a file, load() and save() do nothing and the values last
 * as long as the Store.
 */
#include "store.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "log.h"

namespace engine {

Store::Store(StoreFile* file) : file_(file) { load(); }

void Store::load() {
    if (!file_) {
        return;
    }
    auto bytes = file_->read();
    if (!bytes) {
        return;
    }
    rapidjson::Document document;
    // The iterative parser keeps its nesting on the heap, so a damaged file with very deep nesting
    // cannot exhaust the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(bytes->data(), bytes->size());
    if (document.HasParseError() || !document.IsObject()) {
        log("the settings file is damaged and was set aside; starting afresh");
        file_->setAside();
        return;
    }
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const auto& value = member.value;
        // Fractions, nulls, nested values and numbers beyond int match no branch. They are
        // skipped, and the next save writes the file without them.
        if (value.IsBool()) {
            values_[key] = value.GetBool();
        } else if (value.IsInt()) {
            values_[key] = value.GetInt();
        } else if (value.IsString()) {
            values_[key] = std::string(value.GetString(), value.GetStringLength());
        }
    }
}

void Store::save() {
    if (!file_) {
        return;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else if (const int* number = std::get_if<int>(&value)) {
            writer.Int(*number);
        } else {
            const auto& text = std::get<std::string>(value);
            writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();
    bool written = file_->write(std::string(buffer.GetString(), buffer.GetSize()));
    // failed_ stays set after the first failure, which keeps the log to one line; later saves
    // still try to write.
    if (!written && !failed_) {
        log("the settings cannot be saved; the game plays on without keeping them");
    }
    failed_ = failed_ || !written;
}

// A key held under another type counts as absent: after setInt() stores 1, getBool() gives its
// fallback, not true.
template <class T>
static T read(const std::map<std::string, Store::Value>& values, const std::string& key, const T& otherwise) {
    auto found = values.find(key);
    if (found == values.end()) {
        return otherwise;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : otherwise;
}

bool Store::getBool(const std::string& key, bool otherwise) const { return read(values_, key, otherwise); }
int Store::getInt(const std::string& key, int otherwise) const { return read(values_, key, otherwise); }
std::string Store::getString(const std::string& key, const std::string& otherwise) const {
    return read(values_, key, otherwise);
}

void Store::set(const std::string& key, Value value) {
    auto found = values_.find(key);
    // Variants are equal only when their types match too, so replacing true by the number 1 is a
    // change and is saved.
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_[key] = std::move(value);
    if (together_ > 0) {
        unsaved_ = true;
        return;
    }
    save();
}

void Store::together(const std::function<void()>& sets) {
    ++together_;
    sets();
    // Nested calls take the depth 1, 2, 1, 0, and only the return to 0 saves. If each set()
    // repeated the value already held, nothing is written.
    if (--together_ == 0 && unsaved_) {
        unsaved_ = false;
        save();
    }
}

void Store::setBool(const std::string& key, bool value) { set(key, value); }
void Store::setInt(const std::string& key, int value) { set(key, value); }
void Store::setString(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace engine

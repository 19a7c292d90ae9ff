#pragma once

#include "engine/io/json_fields.h"

#include <string>

namespace vt {

// Appends events to a JSON-lines file in the data folder, one object per line with "name",
// "params" and "game_time". Lines wait in memory and are written at flush() (scene loads, exit) or
// once `flushLines` of them wait, so recording never waits for the disk in the middle of play.
class EventRecorder {
public:
    explicit EventRecorder(std::string fileName) : fileName_(std::move(fileName)) {}
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void record(const std::string& name, Json params);
    void flush();
    std::size_t waiting() const { return waiting_; }

private:
    std::string fileName_;
    std::string folder_; // the data folder of the waiting lines
    std::string buffer_;
    std::size_t waiting_ = 0;
};

} // namespace vt

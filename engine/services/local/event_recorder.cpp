/*
 * Turns events into JSON lines in a memory buffer and appends them to a file when enough wait, on
 * flush() or at destruction. The waiting lines belong to folder_, so record() flushes before it
 * takes up a new folder.
 */
#include "engine/services/local/event_recorder.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/local/local_service_settings.h"

#include <cstdio>

namespace vt {

EventRecorder::~EventRecorder() {
    flush();
}

void EventRecorder::record(const std::string& name, Json params) {
    const RecordingSettings& settings = LocalServiceSettings::Get().recording;
    if (!settings.record) return;
    const std::string& folder = Application::persistentDataPath();
    if (folder.empty()) return; // no engine, no data folder: nothing to keep
    if (folder != folder_) {
        flush();
        folder_ = folder;
    }
    Json line = Json::object();
    line["name"] = name;
    // Anything but an object becomes an empty object, so readers find the same shape on every
    // line.
    line["params"] = params.is_object() ? std::move(params) : Json::object();
    line["game_time"] = Time::timeAsDouble();
    // No indent keeps an event on one line, and invalid UTF-8 is replaced instead of throwing.
    buffer_ += line.dump(-1, ' ', false, Json::error_handler_t::replace);
    buffer_ += '\n';
    // A flushLines of 0 or less counts as 1 and writes each event at once.
    if (++waiting_ >= static_cast<std::size_t>(std::max(1, settings.flushLines))) flush();
}

void EventRecorder::flush() {
    if (buffer_.empty()) return;
    const std::string path = folder_ + "/" + fileName_;
    if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), file) == buffer_.size();
        if (std::fclose(file) != 0 || !written) Log::Warning("cannot write all events to " + path);
    } else {
        Log::Warning("cannot open " + path + " to record events; they are dropped");
    }
    // Emptied even after a failed write, so a failing disk cannot make the buffer grow.
    buffer_.clear();
    waiting_ = 0;
}

} // namespace vt

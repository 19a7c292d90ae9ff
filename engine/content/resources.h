#pragma once

#include "engine/io/json_fields.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

// A reusable object tree read from content/templates/<path>.json.
class Template {
public:
    Template(std::string path, std::string file, Json root)
        : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const Json& root() const { return root_; }

private:
    std::string path_;
    std::string file_;
    Json root_;
};

// Loads content by resource path ("player/0Bus") and keeps what it loaded.
class Resources {
public:
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    // Null (with the error logged once) when the file is missing or broken.
    static const Template* LoadTemplate(std::string_view path);
    static std::string PathOf(std::string_view relative);
    // Whole content files, refused unless a regular file under kContentFileLimit. The first form
    // logs why a file that exists was refused; the second leaves that to the caller.
    static bool ReadText(const std::string& file, std::string& text);
    static bool ReadText(const std::string& file, std::string& text, std::string& error);
    static void ClearCache();
};

} // namespace vt

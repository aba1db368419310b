#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

/// A new, empty directory that goes with the object.
class ScratchDirectory {
public:
    ScratchDirectory() : path_(std::filesystem::temp_directory_path() / "voroziz-test-XXXXXX") {
        if (!mkdtemp(path_.data())) std::abort();
    }
    ~ScratchDirectory() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    /// Of the directory, with a final '/', or of something in it.
    std::string path(const std::string& name = {}) const { return path_ + '/' + name; }

private:
    std::string path_;
};

}  // namespace test

/*
 * Gives a test a folder of its own for the lifetime of one object, with a random number in its
 * name.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary directory, removed with its content.
class TempDirectory {
public:
    TempDirectory() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("vntd-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDirectory() {
        // Taking an error code keeps remove_all from throwing filesystem errors out of the
        // destructor; a failed removal goes unreported.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

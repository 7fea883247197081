#pragma once

#include <QPixmap>

#include <filesystem>
#include <string>

#include "Tour.h"

namespace vnt {

// Writes the tour's PNGs into one folder and lists them in the result; after
// the first failure it writes nothing more and the result keeps the reason.
class TourShooter {
public:
    TourShooter(std::filesystem::path folder, TourResult& result)
        : m_folder(std::move(folder)), m_result(result) {}

    void Save(const QPixmap& picture, const std::string& name) {
        if (!m_result.reason.empty())
            return;
        const std::filesystem::path path = m_folder / (name + ".png");
        if (picture.isNull() || !picture.save(QString::fromStdString(path.string()), "PNG")) {
            m_result.reason = "cannot write " + path.string();
            return;
        }
        m_result.screenshots.push_back(path);
    }

private:
    std::filesystem::path m_folder;
    TourResult& m_result;
};

} // namespace vnt

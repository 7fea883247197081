#pragma once

#include <QMdiSubWindow>

#include <filesystem>

#include "viewers/ui/OPicture.h"

namespace vnt {

// The picture viewer: an MDI child titled with the file's path that paints
// the picture at the top left; a file that cannot be read leaves it empty.
class CViewerPicture final : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CViewerPicture(const std::filesystem::path& path, QWidget* parent = nullptr);

    const OPicture& Picture() const { return m_picture; }

private:
    OPicture m_picture;
};

} // namespace vnt

#pragma once

#include <QMdiSubWindow>

namespace vnt {

// The child frame of the primary services window: whenever it is shown or
// activated it is shown maximized, whatever the caller asked.
class CMaxFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMaxFrame(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vnt

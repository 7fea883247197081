#pragma once

#include <QWidget>

#include <cstdint>

namespace vnt {

// A frame of a form: a one-pixel frame or a filled rectangle in black, grey
// or white, as the frame styles 30038 to 30043 choose; any other style draws
// nothing (an empty static).
class FrameStatic : public QWidget {
    Q_OBJECT
public:
    FrameStatic(std::uint16_t style, QWidget* parent);
    std::uint16_t Style() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint16_t m_style;
};

} // namespace vnt

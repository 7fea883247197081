#pragma once

#include <QFont>

#include <string>

namespace vnt {

// The font a form asks of a control (face name and height in pixels as the
// system's font height: positive for the cell, negative for the characters);
// the face falls back to the system's sans where it is missing.
QFont ControlFont(const std::string& faceName, int height);

} // namespace vnt
